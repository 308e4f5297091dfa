// The registry stand-in.
#include "platform/registry.h"

#include <cctype>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

std::string Upper(std::string s) {
  // The cast to unsigned char matters: toupper is undefined for negative values, which bytes above
  // 127 can be where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

RegistryStore MakeDefaultRegistry() {
  RegistryStore r;
  // With an unknown host name the value still exists and holds just its terminating zero, size 1.
  r.SetStringValue(kHkeyLocalMachine, kNetworkNamesKey, kComputerNameValue, GetHostName());
  r.SetStringValue(kHkeyLocalMachine, kNetworkNamesKey, kWorkGroupValue, "");
  return r;
}

void RegistryStore::SetValue(uint32_t root, const std::string& subKey, const std::string& name, uint32_t type,
                             std::vector<uint8_t> data) {
  // An existing value of that name in any case is replaced, type and bytes together.
  keys_[{root, Upper(subKey)}][Upper(name)] = Value{type, std::move(data)};
}

void RegistryStore::SetStringValue(uint32_t root, const std::string& subKey, const std::string& name,
                                   const std::string& text) {
  std::vector<uint8_t> data(text.begin(), text.end());
  data.push_back(0);
  SetValue(root, subKey, name, kRegString, std::move(data));
}

// Indexing the map creates the missing key; one that exists keeps its values.
void RegistryStore::AddKey(uint32_t root, const std::string& subKey) { keys_[{root, Upper(subKey)}]; }

bool RegistryStore::OpenKey(uint32_t root, const std::string& subKey, uint32_t, int32_t& handle) {
  const auto key = std::make_pair(root, Upper(subKey));
  // Stopping at INT32_MAX keeps the counter from overflowing. Handles are not reused, so a closed
  // one cannot come to mean another key.
  if (keys_.find(key) == keys_.end() || nextHandle_ == INT32_MAX) return false;
  handle = nextHandle_++;
  open_[handle] = key;
  return true;
}

// A handle leads to a path and the path to the key, so values set after opening are found too. The
// pointer refers into keys_.
const RegistryStore::Value* RegistryStore::Find(int32_t handle, const std::string& name) const {
  const auto o = open_.find(handle);
  if (o == open_.end()) return nullptr;
  const auto k = keys_.find(o->second);
  if (k == keys_.end()) return nullptr;
  const auto v = k->second.find(Upper(name));
  return v == k->second.end() ? nullptr : &v->second;
}

bool RegistryStore::QueryValueInfo(int32_t handle, const std::string& name, uint32_t& type, uint32_t& size) const {
  const Value* v = Find(handle, name);
  if (!v) return false;
  type = v->type;
  size = static_cast<uint32_t>(v->data.size());
  return true;
}

bool RegistryStore::QueryValueData(int32_t handle, const std::string& name, uint8_t* buffer, uint32_t& size) const {
  const Value* v = Find(handle, name);
  // On entry size is the buffer's capacity; on failure it and the buffer stay untouched.
  if (!v || v->data.size() > size) return false;
  if (!v->data.empty()) std::memcpy(buffer, v->data.data(), v->data.size());
  size = static_cast<uint32_t>(v->data.size());
  return true;
}

void RegistryStore::CloseKey(int32_t handle) { open_.erase(handle); }

std::string GetHostName() {
  char buf[256] = {};
  // One byte less is offered than the zeroed buffer has, so a name cut at 255 bytes still ends in
  // a zero.
  if (gethostname(buf, sizeof buf - 1) != 0) return "";
  return buf;
}
