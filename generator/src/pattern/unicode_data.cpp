// Name resolution of `\p{...}` queries over the generated Unicode tables.
#include <algorithm>
#include <cstring>
#include <map>

#include "pattern_class.h"
#include "unicode_data.h"

namespace qm::unicode {

namespace {

using AliasMap = std::map<std::string, std::string>;  // normalised alias -> canonical

// Each row: canonical name, then its aliases.
using AliasRows = std::vector<std::vector<const char*>>;

// Flattens the rows into one map. Aliases pass through the same normalisation as the queries, so
// both sides lose case, separators and a leading "is" alike: "White_Space" and "WSpace" become the
// keys "whitespace" and "wspace", both mapped to "White_Space".
AliasMap build_aliases(const AliasRows& rows) {
  AliasMap out;
  for (const auto& row : rows) {
    // `row[0]` is the value and also the first key, so a row must not be empty. `emplace` keeps
    // the first owner of a key and silently ignores a later one, which makes row order matter if
    // two rows share an alias. A repeat within a row, such as "Age" and "age", is harmless.
    for (const char* alias : row) out.emplace(normalize_symbolic_name(alias), row[0]);
  }
  return out;
}

// Serves both the bare form and the name in front of a value. The canonical spelling is later
// compared literally, in `property_class` and against the table names, so respelling the first
// entry of a row cuts that link.
const AliasMap& property_names() {
  // Built on the first call and kept for the rest of the program; the language makes this
  // initialisation thread-safe.
  static const AliasMap map = build_aliases({
      // binary properties
      {"ASCII_Hex_Digit", "AHex"},
      {"Alphabetic", "Alpha"},
      {"Bidi_Control", "Bidi_C"},
      {"Bidi_Mirrored", "Bidi_M"},
      {"Case_Ignorable", "CI"},
      {"Cased"},
      {"Changes_When_Casefolded", "CWCF"},
      {"Changes_When_Casemapped", "CWCM"},
      {"Changes_When_Lowercased", "CWL"},
      {"Changes_When_NFKC_Casefolded", "CWKCF"},
      {"Changes_When_Titlecased", "CWT"},
      {"Changes_When_Uppercased", "CWU"},
      {"Composition_Exclusion", "CE"},
      {"Dash"},
      {"Default_Ignorable_Code_Point", "DI"},
      {"Deprecated", "Dep"},
      {"Diacritic", "Dia"},
      {"Emoji"},
      {"Emoji_Component", "EComp"},
      {"Emoji_Modifier", "EMod"},
      {"Emoji_Modifier_Base", "EBase"},
      {"Emoji_Presentation", "EPres"},
      {"Expands_On_NFC", "XO_NFC"},
      {"Expands_On_NFD", "XO_NFD"},
      {"Expands_On_NFKC", "XO_NFKC"},
      {"Expands_On_NFKD", "XO_NFKD"},
      {"Extended_Pictographic", "ExtPict"},
      {"Extender", "Ext"},
      {"Full_Composition_Exclusion", "Comp_Ex"},
      {"Grapheme_Base", "Gr_Base"},
      {"Grapheme_Extend", "Gr_Ext"},
      {"Grapheme_Link", "Gr_Link"},
      {"Hex_Digit", "Hex"},
      {"Hyphen"},
      {"ID_Compat_Math_Continue"},
      {"ID_Compat_Math_Start"},
      {"ID_Continue", "IDC"},
      {"ID_Start", "IDS"},
      {"IDS_Binary_Operator", "IDSB"},
      {"IDS_Trinary_Operator", "IDST"},
      {"IDS_Unary_Operator", "IDSU"},
      {"Ideographic", "Ideo"},
      {"Join_Control", "Join_C"},
      {"Logical_Order_Exception", "LOE"},
      {"Lowercase", "Lower"},
      {"Math"},
      {"Modifier_Combining_Mark", "MCM"},
      {"Noncharacter_Code_Point", "NChar"},
      {"Other_Alphabetic", "OAlpha"},
      {"Other_Default_Ignorable_Code_Point", "ODI"},
      {"Other_Grapheme_Extend", "OGr_Ext"},
      {"Other_ID_Continue", "OIDC"},
      {"Other_ID_Start", "OIDS"},
      {"Other_Lowercase", "OLower"},
      {"Other_Math", "OMath"},
      {"Other_Uppercase", "OUpper"},
      {"Pattern_Syntax", "Pat_Syn"},
      {"Pattern_White_Space", "Pat_WS"},
      {"Prepended_Concatenation_Mark", "PCM"},
      {"Quotation_Mark", "QMark"},
      {"Radical"},
      {"Regional_Indicator", "RI"},
      {"Sentence_Terminal", "STerm"},
      {"Soft_Dotted", "SD"},
      {"Terminal_Punctuation", "Term"},
      {"Unified_Ideograph", "UIdeo"},
      {"Uppercase", "Upper"},
      {"Variation_Selector", "VS"},
      {"White_Space", "WSpace", "space"},
      {"XID_Continue", "XIDC"},
      {"XID_Start", "XIDS"},
      // other properties: known names, but not usable as a single name
      {"Age", "age"},
      {"Bidi_Class", "bc"},
      {"Bidi_Mirroring_Glyph", "bmg"},
      {"Bidi_Paired_Bracket", "bpb"},
      {"Bidi_Paired_Bracket_Type", "bpt"},
      {"Block", "blk"},
      {"Canonical_Combining_Class", "ccc"},
      {"Case_Folding", "cf"},
      {"Decomposition_Mapping", "dm"},
      {"Decomposition_Type", "dt"},
      {"East_Asian_Width", "ea"},
      {"Equivalent_Unified_Ideograph", "EqUIdeo"},
      {"FC_NFKC_Closure", "FC_NFKC"},
      {"General_Category", "gc"},
      {"Grapheme_Cluster_Break", "GCB"},
      {"Hangul_Syllable_Type", "hst"},
      {"Indic_Conjunct_Break", "InCB"},
      {"Indic_Positional_Category", "InPC"},
      {"Indic_Syllabic_Category", "InSC"},
      {"ISO_Comment", "isc"},
      {"Joining_Group", "jg"},
      {"Joining_Type", "jt"},
      {"Line_Break", "lb"},
      {"Lowercase_Mapping", "lc"},
      {"Name", "na"},
      {"Name_Alias"},
      {"NFC_Quick_Check", "NFC_QC"},
      {"NFD_Quick_Check", "NFD_QC"},
      {"NFKC_Casefold", "NFKC_CF"},
      {"NFKC_Quick_Check", "NFKC_QC"},
      {"NFKC_Simple_Casefold", "NFKC_SCF"},
      {"NFKD_Quick_Check", "NFKD_QC"},
      {"Numeric_Type", "nt"},
      {"Numeric_Value", "nv"},
      {"Script", "sc"},
      {"Script_Extensions", "scx"},
      {"Sentence_Break", "SB"},
      {"Simple_Case_Folding", "scf", "sfc"},
      {"Simple_Lowercase_Mapping", "slc"},
      {"Simple_Titlecase_Mapping", "stc"},
      {"Simple_Uppercase_Mapping", "suc"},
      {"Titlecase_Mapping", "tc"},
      {"Unicode_1_Name", "na1"},
      {"Unicode_Radical_Stroke", "URS", "kRSUnicode", "cjkRSUnicode"},
      {"Uppercase_Mapping", "uc"},
      {"Vertical_Orientation", "vo"},
      {"Word_Break", "WB"},
      {"kAccountingNumeric", "cjkAccountingNumeric"},
      {"kCompatibilityVariant", "cjkCompatibilityVariant"},
      {"kIICore", "cjkIICore"},
      {"kIRG_GSource", "cjkIRG_GSource"},
      {"kIRG_HSource", "cjkIRG_HSource"},
      {"kIRG_JSource", "cjkIRG_JSource"},
      {"kIRG_KPSource", "cjkIRG_KPSource"},
      {"kIRG_KSource", "cjkIRG_KSource"},
      {"kIRG_MSource", "cjkIRG_MSource"},
      {"kIRG_SSource", "cjkIRG_SSource"},
      {"kIRG_TSource", "cjkIRG_TSource"},
      {"kIRG_UKSource", "cjkIRG_UKSource"},
      {"kIRG_USource", "cjkIRG_USource"},
      {"kIRG_VSource", "cjkIRG_VSource"},
      {"kOtherNumeric", "cjkOtherNumeric"},
      {"kPrimaryNumeric", "cjkPrimaryNumeric"},
      {"kEH_Cat"},
      {"kEH_Core"},
      {"kEH_Desc"},
      {"kEH_Func"},
      {"kEH_FVal"},
      {"kEH_HG"},
      {"kEH_IFAO"},
      {"kEH_JSesh"},
  });
  return map;
}

// Values of General_Category, also reached by a bare name: "Lu" and "uppercase letter" both give
// "Uppercase_Letter". Any, Assigned and ASCII have no row, because `canonical_gencat` handles them
// before its lookup.
const AliasMap& general_category_values() {
  static const AliasMap map = build_aliases({
      {"Other", "C"},
      {"Control", "Cc", "cntrl"},
      {"Format", "Cf"},
      {"Unassigned", "Cn"},
      {"Private_Use", "Co"},
      {"Surrogate", "Cs"},
      {"Letter", "L"},
      {"Cased_Letter", "LC"},
      {"Lowercase_Letter", "Ll"},
      {"Modifier_Letter", "Lm"},
      {"Other_Letter", "Lo"},
      {"Titlecase_Letter", "Lt"},
      {"Uppercase_Letter", "Lu"},
      {"Mark", "M", "Combining_Mark"},
      {"Spacing_Mark", "Mc"},
      {"Enclosing_Mark", "Me"},
      {"Nonspacing_Mark", "Mn"},
      {"Number", "N"},
      {"Decimal_Number", "Nd", "digit"},
      {"Letter_Number", "Nl"},
      {"Other_Number", "No"},
      {"Punctuation", "P", "punct"},
      {"Connector_Punctuation", "Pc"},
      {"Dash_Punctuation", "Pd"},
      {"Close_Punctuation", "Pe"},
      {"Final_Punctuation", "Pf"},
      {"Initial_Punctuation", "Pi"},
      {"Other_Punctuation", "Po"},
      {"Open_Punctuation", "Ps"},
      {"Symbol", "S"},
      {"Currency_Symbol", "Sc"},
      {"Modifier_Symbol", "Sk"},
      {"Math_Symbol", "Sm"},
      {"Other_Symbol", "So"},
      {"Separator", "Z"},
      {"Line_Separator", "Zl"},
      {"Paragraph_Separator", "Zp"},
      {"Space_Separator", "Zs"},
  });
  return map;
}

// Shared by Script and Script_Extensions, which accept the same value names but read different
// tables. Some scripts have two short names: "Copt" and "Qaac" both give "Coptic".
const AliasMap& script_values() {
  static const AliasMap map = build_aliases({
      {"Adlam", "Adlm"}, {"Ahom"}, {"Anatolian_Hieroglyphs", "Hluw"}, {"Arabic", "Arab"},
      {"Armenian", "Armn"}, {"Avestan", "Avst"}, {"Balinese", "Bali"}, {"Bamum", "Bamu"},
      {"Bassa_Vah", "Bass"}, {"Batak", "Batk"}, {"Bengali", "Beng"}, {"Bhaiksuki", "Bhks"},
      {"Bopomofo", "Bopo"}, {"Brahmi", "Brah"}, {"Braille", "Brai"}, {"Buginese", "Bugi"},
      {"Buhid", "Buhd"}, {"Canadian_Aboriginal", "Cans"}, {"Carian", "Cari"},
      {"Caucasian_Albanian", "Aghb"}, {"Chakma", "Cakm"}, {"Cham"}, {"Cherokee", "Cher"},
      {"Chorasmian", "Chrs"}, {"Common", "Zyyy"}, {"Coptic", "Copt", "Qaac"},
      {"Cuneiform", "Xsux"}, {"Cypriot", "Cprt"}, {"Cypro_Minoan", "Cpmn"},
      {"Cyrillic", "Cyrl"}, {"Deseret", "Dsrt"}, {"Devanagari", "Deva"},
      {"Dives_Akuru", "Diak"}, {"Dogra", "Dogr"}, {"Duployan", "Dupl"},
      {"Egyptian_Hieroglyphs", "Egyp"}, {"Elbasan", "Elba"}, {"Elymaic", "Elym"},
      {"Ethiopic", "Ethi"}, {"Garay", "Gara"}, {"Georgian", "Geor"}, {"Glagolitic", "Glag"},
      {"Gothic", "Goth"}, {"Grantha", "Gran"}, {"Greek", "Grek"}, {"Gujarati", "Gujr"},
      {"Gunjala_Gondi", "Gong"}, {"Gurmukhi", "Guru"}, {"Gurung_Khema", "Gukh"},
      {"Han", "Hani"}, {"Hangul", "Hang"}, {"Hanifi_Rohingya", "Rohg"}, {"Hanunoo", "Hano"},
      {"Hatran", "Hatr"}, {"Hebrew", "Hebr"}, {"Hiragana", "Hira"},
      {"Imperial_Aramaic", "Armi"}, {"Inherited", "Zinh", "Qaai"},
      {"Inscriptional_Pahlavi", "Phli"}, {"Inscriptional_Parthian", "Prti"},
      {"Javanese", "Java"}, {"Kaithi", "Kthi"}, {"Kannada", "Knda"}, {"Katakana", "Kana"},
      {"Katakana_Or_Hiragana", "Hrkt"}, {"Kawi"}, {"Kayah_Li", "Kali"},
      {"Kharoshthi", "Khar"}, {"Khitan_Small_Script", "Kits"}, {"Khmer", "Khmr"},
      {"Khojki", "Khoj"}, {"Khudawadi", "Sind"}, {"Kirat_Rai", "Krai"}, {"Lao", "Laoo"},
      {"Latin", "Latn"}, {"Lepcha", "Lepc"}, {"Limbu", "Limb"}, {"Linear_A", "Lina"},
      {"Linear_B", "Linb"}, {"Lisu"}, {"Lycian", "Lyci"}, {"Lydian", "Lydi"},
      {"Mahajani", "Mahj"}, {"Makasar", "Maka"}, {"Malayalam", "Mlym"}, {"Mandaic", "Mand"},
      {"Manichaean", "Mani"}, {"Marchen", "Marc"}, {"Masaram_Gondi", "Gonm"},
      {"Medefaidrin", "Medf"}, {"Meetei_Mayek", "Mtei"}, {"Mende_Kikakui", "Mend"},
      {"Meroitic_Cursive", "Merc"}, {"Meroitic_Hieroglyphs", "Mero"}, {"Miao", "Plrd"},
      {"Modi"}, {"Mongolian", "Mong"}, {"Mro", "Mroo"}, {"Multani", "Mult"},
      {"Myanmar", "Mymr"}, {"Nabataean", "Nbat"}, {"Nag_Mundari", "Nagm"},
      {"Nandinagari", "Nand"}, {"New_Tai_Lue", "Talu"}, {"Newa"}, {"Nko", "Nkoo"},
      {"Nushu", "Nshu"}, {"Nyiakeng_Puachue_Hmong", "Hmnp"}, {"Ogham", "Ogam"},
      {"Ol_Chiki", "Olck"}, {"Ol_Onal", "Onao"}, {"Old_Hungarian", "Hung"},
      {"Old_Italic", "Ital"}, {"Old_North_Arabian", "Narb"}, {"Old_Permic", "Perm"},
      {"Old_Persian", "Xpeo"}, {"Old_Sogdian", "Sogo"}, {"Old_South_Arabian", "Sarb"},
      {"Old_Turkic", "Orkh"}, {"Old_Uyghur", "Ougr"}, {"Oriya", "Orya"}, {"Osage", "Osge"},
      {"Osmanya", "Osma"}, {"Pahawh_Hmong", "Hmng"}, {"Palmyrene", "Palm"},
      {"Pau_Cin_Hau", "Pauc"}, {"Phags_Pa", "Phag"}, {"Phoenician", "Phnx"},
      {"Psalter_Pahlavi", "Phlp"}, {"Rejang", "Rjng"}, {"Runic", "Runr"},
      {"Samaritan", "Samr"}, {"Saurashtra", "Saur"}, {"Sharada", "Shrd"},
      {"Shavian", "Shaw"}, {"Siddham", "Sidd"}, {"SignWriting", "Sgnw"},
      {"Sinhala", "Sinh"}, {"Sogdian", "Sogd"}, {"Sora_Sompeng", "Sora"},
      {"Soyombo", "Soyo"}, {"Sundanese", "Sund"}, {"Sunuwar", "Sunu"},
      {"Syloti_Nagri", "Sylo"}, {"Syriac", "Syrc"}, {"Tagalog", "Tglg"},
      {"Tagbanwa", "Tagb"}, {"Tai_Le", "Tale"}, {"Tai_Tham", "Lana"}, {"Tai_Viet", "Tavt"},
      {"Takri", "Takr"}, {"Tamil", "Taml"}, {"Tangsa", "Tnsa"}, {"Tangut", "Tang"},
      {"Telugu", "Telu"}, {"Thaana", "Thaa"}, {"Thai"}, {"Tibetan", "Tibt"},
      {"Tifinagh", "Tfng"}, {"Tirhuta", "Tirh"}, {"Todhri", "Todr"}, {"Toto"},
      {"Tulu_Tigalari", "Tutg"}, {"Ugaritic", "Ugar"}, {"Unknown", "Zzzz"}, {"Vai", "Vaii"},
      {"Vithkuqi", "Vith"}, {"Wancho", "Wcho"}, {"Warang_Citi", "Wara"}, {"Yezidi", "Yezi"},
      {"Yi", "Yiii"}, {"Zanabazar_Square", "Zanb"},
  });
  return map;
}

// The break properties have a map each because their short names clash: "EX" is Extend here and in
// `sentence_break_values`, but ExtendNumLet in `word_break_values`. "CN" is Control here, yet
// Unassigned as a general category.
const AliasMap& grapheme_cluster_break_values() {
  static const AliasMap map = build_aliases({
      {"Control", "CN"}, {"CR"}, {"E_Base", "EB"}, {"E_Base_GAZ", "EBG"},
      {"E_Modifier", "EM"}, {"Extend", "EX"}, {"Glue_After_Zwj", "GAZ"}, {"L"}, {"LF"},
      {"LV"}, {"LVT"}, {"Prepend", "PP"}, {"Regional_Indicator", "RI"},
      {"SpacingMark", "SM"}, {"T"}, {"V"}, {"Other", "XX"}, {"ZWJ"},
  });
  return map;
}

const AliasMap& word_break_values() {
  static const AliasMap map = build_aliases({
      {"CR"}, {"Double_Quote", "DQ"}, {"E_Base", "EB"}, {"E_Base_GAZ", "EBG"},
      {"E_Modifier", "EM"}, {"ExtendNumLet", "EX"}, {"Extend"}, {"Format", "FO"},
      {"Glue_After_Zwj", "GAZ"}, {"Hebrew_Letter", "HL"}, {"Katakana", "KA"},
      {"ALetter", "LE"}, {"LF"}, {"MidNumLet", "MB"}, {"MidLetter", "ML"},
      {"MidNum", "MN"}, {"Newline", "NL"}, {"Numeric", "NU"}, {"Regional_Indicator", "RI"},
      {"Single_Quote", "SQ"}, {"WSegSpace"}, {"Other", "XX"}, {"ZWJ"},
  });
  return map;
}

// Short names also clash with general categories: "LO" is Lower here and Other_Letter there, "SC"
// is SContinue here and Currency_Symbol there. A value can therefore be looked up only once its
// property is known.
const AliasMap& sentence_break_values() {
  static const AliasMap map = build_aliases({
      {"ATerm", "AT"}, {"Close", "CL"}, {"CR"}, {"Extend", "EX"}, {"Format", "FO"},
      {"OLetter", "LE"}, {"LF"}, {"Lower", "LO"}, {"Numeric", "NU"}, {"SContinue", "SC"},
      {"Sep", "SE"}, {"Sp", "SP"}, {"STerm", "ST"}, {"Upper", "UP"}, {"Other", "XX"},
  });
  return map;
}

// Expects a normalised key: "Greek" would miss, because the map holds "greek". A hit returns the
// canonical spelling, which is the form `find_table` needs.
std::optional<std::string> lookup(const AliasMap& map, const std::string& normalized) {
  auto it = map.find(normalized);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

// Linear scan with an exact, case-sensitive comparison, so `name` has to be a canonical spelling.
// The result points into `tables` and is not the caller's to free; null means that no table has
// this name.
const PropertyTable* find_table(const PropertyTable* tables, size_t count, const std::string& name) {
  for (size_t i = 0; i < count; i++) {
    if (name == tables[i].name) return &tables[i];
  }
  return nullptr;
}

Ranges table_ranges(const PropertyTable& t) {
  Ranges out;
  out.reserve(t.count);
  for (size_t i = 0; i < t.count; i++) out.emplace_back(t.ranges[i].first, t.ranges[i].last);
  return out;
}

// Success leaves `error` unset, and that is what a caller has to test, not the range list: a table
// without ranges gives an empty list and still no error.
ClassResult found(Ranges r) { return ClassResult{std::nullopt, std::move(r)}; }
ClassResult failed(ClassError e) { return ClassResult{e, {}}; }

// A value can have an alias and still no table. That ends as PropertyValueNotFound, the same as a
// value nobody knows.
ClassResult from_tables(const PropertyTable* tables, size_t count, const std::string& name) {
  const PropertyTable* t = find_table(tables, count, name);
  if (!t) return failed(ClassError::PropertyValueNotFound);
  return found(table_ranges(*t));
}

// General category by normalised value, including the pseudo categories.
std::optional<std::string> canonical_gencat(const std::string& norm) {
  // The input is already normalised, so "IsAssigned" arrives as "assigned". The three results have
  // to match the literals tested in `gencat`, so change both together.
  if (norm == "any") return "Any";
  if (norm == "assigned") return "Assigned";
  if (norm == "ascii") return "ASCII";
  return lookup(general_category_values(), norm);
}

ClassResult gencat(const std::string& canonical) {
  // One numeric range, so it runs straight across the surrogate block D800-DFFF instead of
  // stopping on either side of it.
  if (canonical == "Any") return found({{0, 0x10FFFF}});
  if (canonical == "ASCII") return found({{0, 0x7F}});
  if (canonical == "Assigned") {
    // Assigned is derived as the complement of Unassigned. The recursion is one level deep, since
    // "Unassigned" goes straight to the tables.
    ClassResult unassigned = gencat("Unassigned");
    // Without this check a missing table would leave an empty list, whose complement is the whole
    // code space, reported as a success.
    if (unassigned.error) return unassigned;
    std::vector<pattern::ClassRange> rs;
    for (auto [a, b] : unassigned.ranges) rs.push_back(pattern::ClassRange{a, b});
    pattern::ClassSet set(false, std::move(rs));
    // The set was built with `false`, so the complement is taken over scalars up to 10FFFF. An
    // unassigned range 378-379 ends one assigned range at 377 and starts the next at 37A.
    set.negate();
    Ranges out;
    for (const auto& r : set.ranges()) out.emplace_back(r.first, r.last);
    return found(std::move(out));
  }
  return from_tables(kGeneralCategoryTables, kGeneralCategoryTableCount, canonical);
}

}  // namespace

// Loose form of a property or value name: ASCII letters become lower case, while spaces, `_`, `-`
// and a leading "is" go away. "Is_Greek", "greek" and "GREEK" all give "greek". Digits and other
// ASCII characters stay.
std::string normalize_symbolic_name(const std::string& name) {
  size_t start = 0;
  bool starts_with_is = false;
  // Looks at the raw first two bytes, before separators are dropped. "Is-Greek" loses its prefix,
  // but with a space in front of it the prefix stays and the result is "isgreek". The size check
  // keeps `name[1]` in range.
  if (name.size() >= 2 && (name[0] == 'i' || name[0] == 'I') && (name[1] == 's' || name[1] == 'S')) {
    starts_with_is = true;
    start = 2;
  }
  std::string out;
  for (size_t i = start; i < name.size(); i++) {
    // Plain `char` may be signed, and byte E9 would then be -23 and pass the `b <= 0x7F` test. As
    // unsigned it is 233 and fits no branch, so non-ASCII bytes drop out of the name.
    unsigned char b = static_cast<unsigned char>(name[i]);
    if (b == ' ' || b == '_' || b == '-') continue;
    if (b >= 'A' && b <= 'Z') {
      out.push_back(static_cast<char>(b + ('a' - 'A')));
    } else if (b <= 0x7F) {
      out.push_back(static_cast<char>(b));
    }
  }
  // "isc" (ISO_Comment) would otherwise lose its first two letters.
  if (starts_with_is && out == "c") out = "isc";
  return out;
}

// Resolves both query forms. A bare name is tried as a binary property, then a general category,
// then a script. With a value, the name picks the property and the value is looked up in that
// property's own map. An unknown name gives PropertyNotFound; a bad value gives
// PropertyValueNotFound, and so does any value given to a property without a branch below, such as
// Alphabetic.
ClassResult property_class(const std::string& name, const std::optional<std::string>& value) {
  if (!value) {
    // A bare "sc" therefore ends as Currency_Symbol, "cf" as Format and "lc" as Cased_Letter. This
    // holds for the bare form only: with a value, "sc" still means Script.
    std::string norm = normalize_symbolic_name(name);
    // `cf`, `sc` and `lc` name general categories here, not the properties
    // that share those abbreviations.
    if (norm != "cf" && norm != "sc" && norm != "lc") {
      // A match here is final. A known property without a binary table fails at once and is not
      // retried as a general category or script.
      if (auto canon = lookup(property_names(), norm)) {
        const PropertyTable* t =
            find_table(kBinaryPropertyTables, kBinaryPropertyTableCount, *canon);
        if (!t) return failed(ClassError::PropertyNotFound);
        return found(table_ranges(*t));
      }
    }
    // The three names held back above have rows in the general category map, so they resolve here.
    // Any, Assigned and ASCII also work as bare names through this call.
    if (auto canon = canonical_gencat(norm)) return gencat(*canon);
    if (auto canon = lookup(script_values(), norm)) {
      return from_tables(kScriptTables, kScriptTableCount, *canon);
    }
    return failed(ClassError::PropertyNotFound);
  }

  // Both halves are normalised on their own, so each may carry its own "is": "IsScript" with
  // "IsGreek" means the same as "sc" with "grek".
  std::string pname = normalize_symbolic_name(name);
  std::string pvalue = normalize_symbolic_name(*value);
  auto canon = lookup(property_names(), pname);
  if (!canon) return failed(ClassError::PropertyNotFound);
  // From here on the canonical name selects a value map and the table array that belongs to it.
  // Another property with values needs its own branch; without one it falls through to
  // PropertyValueNotFound.
  if (*canon == "General_Category") {
    auto v = canonical_gencat(pvalue);
    if (!v) return failed(ClassError::PropertyValueNotFound);
    return gencat(*v);
  }
  if (*canon == "Script") {
    auto v = lookup(script_values(), pvalue);
    if (!v) return failed(ClassError::PropertyValueNotFound);
    return from_tables(kScriptTables, kScriptTableCount, *v);
  }
  if (*canon == "Script_Extensions") {
    auto v = lookup(script_values(), pvalue);
    if (!v) return failed(ClassError::PropertyValueNotFound);
    return from_tables(kScriptExtensionTables, kScriptExtensionTableCount, *v);
  }
  if (*canon == "Grapheme_Cluster_Break") {
    auto v = lookup(grapheme_cluster_break_values(), pvalue);
    if (!v) return failed(ClassError::PropertyValueNotFound);
    return from_tables(kGraphemeClusterBreakTables, kGraphemeClusterBreakTableCount, *v);
  }
  if (*canon == "Word_Break") {
    auto v = lookup(word_break_values(), pvalue);
    if (!v) return failed(ClassError::PropertyValueNotFound);
    return from_tables(kWordBreakTables, kWordBreakTableCount, *v);
  }
  if (*canon == "Sentence_Break") {
    auto v = lookup(sentence_break_values(), pvalue);
    if (!v) return failed(ClassError::PropertyValueNotFound);
    return from_tables(kSentenceBreakTables, kSentenceBreakTableCount, *v);
  }
  // Properties without value tables here (Age has no data in this build).
  return failed(ClassError::PropertyValueNotFound);
}

// Finds the entry for `c` and copies its slice of the shared target list: offset 10 with count 2
// gives targets 10 and 11. A code point without an entry gives an empty list.
std::vector<uint32_t> case_fold_partners(uint32_t c) {
  const CaseFoldEntry* begin = kCaseFoldEntries;
  const CaseFoldEntry* end = kCaseFoldEntries + kCaseFoldEntryCount;
  // A binary search, so the entries have to be in ascending `code_point` order; in an unsorted
  // table some entries would be missed without an error.
  const CaseFoldEntry* it = std::lower_bound(
      begin, end, c, [](const CaseFoldEntry& e, uint32_t v) { return e.code_point < v; });
  // The search stops at the first entry not below `c`, which may belong to a higher code point, so
  // equality has to be checked. `end` comes first because it cannot be read.
  if (it == end || it->code_point != c) return {};
  return std::vector<uint32_t>(kCaseFoldTargetList + it->offset,
                               kCaseFoldTargetList + it->offset + it->count);
}

// Tells whether some code point in the inclusive range has a fold entry, with one search instead
// of a lookup per code point. It needs the same ascending order as `case_fold_partners`.
bool case_fold_overlaps(uint32_t first, uint32_t last) {
  const CaseFoldEntry* begin = kCaseFoldEntries;
  const CaseFoldEntry* end = kCaseFoldEntries + kCaseFoldEntryCount;
  const CaseFoldEntry* it = std::lower_bound(
      begin, end, first, [](const CaseFoldEntry& e, uint32_t v) { return e.code_point < v; });
  // The first entry at or above `first` is the nearest candidate, so one comparison settles it.
  // For 30-39, a nearest entry at 41 lies past the end and gives false. A reversed range gives
  // false as well.
  return it != end && it->code_point <= last;
}

}  // namespace qm::unicode
