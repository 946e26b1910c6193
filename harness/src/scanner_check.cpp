/*
 * Serializes the caller's payload, restores the bytes into a payload created and destroyed here,
 * and compares what that one serializes with the first result.
 */
#include "scanner_check.h"

#include <cstring>
#include <vector>

namespace qm {
namespace {
// Room well beyond the limit, so that an oversized state is reported rather
// than written over the heap.
constexpr std::size_t kScratch = 64 * 1024;

// The cast to unsigned keeps the table index in range for bytes above 0x7f: 0xa5 gives "a5". At
// most 32 bytes are shown.
std::string hex(const char* bytes, unsigned n) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (unsigned i = 0; i < n && i < 32; i++) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  if (n > 32) s += "...";
  return s;
}
}  // namespace

StateCheck check_scanner_state(const ScannerFunctions& fns, void* payload) {
  StateCheck result;
  std::vector<char> first(kScratch), second(kScratch);
  unsigned n1 = fns.serialize(payload, first.data());
  // Returns before the restore, so an oversized state is never passed to deserialize.
  if (n1 > kSerializationLimit) {
    result.ok = false;
    result.oversized = true;
    result.message = "the scanner serialized " + std::to_string(n1) + " bytes; the limit is " +
                     std::to_string(kSerializationLimit);
    return result;
  }
  void* fresh = fns.create();
  fns.deserialize(fresh, first.data(), n1);
  unsigned n2 = fns.serialize(fresh, second.data());
  fns.destroy(fresh);
  // Lengths are compared first, so memcmp runs only when both states have n1 bytes. Two empty
  // states match.
  if (n1 != n2 || std::memcmp(first.data(), second.data(), n1) != 0) {
    result.ok = false;
    result.oversized = n2 > kSerializationLimit;
    result.message = "restored scanner state serializes differently: " + std::to_string(n1) +
                     " bytes [" + hex(first.data(), n1) + "] became " + std::to_string(n2) +
                     " bytes [" + hex(second.data(), n2) + "]";
  }
  return result;
}

}  // namespace qm
