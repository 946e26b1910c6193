#!/usr/bin/env bash
# Generates parser.c of the grammars under parsers/ with two generators, as
# the build does (the record's ABI and exported character-set tables), and
# compares the files byte for byte. For a change that must not change the
# tables: keep a copy of the generator before it, then
#
#   generator/tools/cmp_generated.sh OLD NEW [GRAMMAR_DIR...]
#
# OLD and NEW are generator binaries (with the dsl/ folder beside them: copy
# both), or folders of earlier output (<folder>/<grammar>/parser.c) to
# compare against without generating again. Output goes to
# $CMP_OUT/{old,new}/<grammar>/parser.c (default /tmp/quillmere-cmp); the
# generations run $CMP_JOBS at a time (default 3) on the CPUs $CMP_CPUS
# (default 8-14). $CMP_PARSERS is the folder of grammars (default parsers/):
# a copy of it keeps both sides on the same grammars while parsers/ changes.
# Prints each grammar that differs or fails and a summary; exits 1 if any
# does.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
old=$1 new=$2
shift 2
out=${CMP_OUT:-/tmp/quillmere-cmp}
jobs=${CMP_JOBS:-3}
cpus=${CMP_CPUS:-8-14}
parsers=$(realpath "${CMP_PARSERS:-$root/parsers}")
if (($#)); then dirs=("$@"); else
  dirs=()
  for g in "$parsers"/*/grammar.js; do dirs+=("$(basename "$(dirname "$g")")"); done
fi

# generate <generator> <side> <grammar dir>: parser.c of one grammar.
generate() {
  local gen=$1 side=$2 dir=$3 rec=$parsers/$3/record abi=15 exports=()
  if [[ -f $rec ]]; then
    abi=$(sed -n 's/#.*//; s/^[[:space:]]*abi_version[[:space:]]*=[[:space:]]*\([0-9]*\).*/\1/p' "$rec" | tail -n1)
    for name in $(sed -n 's/#.*//; s/^[[:space:]]*extra_exports[[:space:]]*=//p' "$rec" | tr -d '[];'); do
      [[ $name =~ _character_set_[0-9]+$ ]] && exports+=(--export-table "$name")
    done
  fi
  mkdir -p "$out/$side/$dir"
  (cd "$parsers/$dir" && taskset -c "$cpus" "$gen" grammar.js --abi "${abi:-15}" "${exports[@]}" \
     -o "$out/$side/$dir" >"$out/$side/$dir/log" 2>&1) || echo "$dir: $side generation failed"
}
export -f generate
export parsers out cpus

for side in old new; do
  gen=${!side}
  if [[ -d $gen ]]; then
    declare "dir_$side=$gen"
  else
    declare "dir_$side=$out/$side"
    printf '%s\n' "${dirs[@]}" | xargs -P "$jobs" -I{} bash -c 'generate "$0" '"$side"' {}' "$(realpath "$gen")"
  fi
done

differ=0
for dir in "${dirs[@]}"; do
  if ! cmp -s "$dir_old/$dir/parser.c" "$dir_new/$dir/parser.c"; then
    echo "$dir: parser.c differs"
    differ=$((differ + 1))
  fi
done
echo "${#dirs[@]} grammars, $differ differ"
((differ == 0))
