// A stand-in for the system registry: keys under a root, each with named
// values of a type and bytes, opened, queried and closed as the registry
// functions do. Key and value names compare without regard to case.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr uint32_t kHkeyLocalMachine = 0x80000002u;
// Value types.
constexpr uint32_t kRegString = 1;
constexpr uint32_t kRegBinary = 3;
constexpr uint32_t kRegDword = 4;

// The key of the network names and its two string values.
inline constexpr const char* kNetworkNamesKey = "System\\CurrentControlSet\\Services\\VxD\\VNETSUP";
inline constexpr const char* kComputerNameValue = "ComputerName";
inline constexpr const char* kWorkGroupValue = "WorkGroup";

class RegistryStore {
 public:
  // Sets a value, creating its key. A string value's bytes carry their
  // terminating zero, as the registry keeps them.
  void SetValue(uint32_t root, const std::string& subKey, const std::string& name, uint32_t type,
                std::vector<uint8_t> data);
  void SetStringValue(uint32_t root, const std::string& subKey, const std::string& name, const std::string& text);
  // Creates a key without values.
  void AddKey(uint32_t root, const std::string& subKey);

  // Opens a key for the access mask; sets handle (above 0) and returns true.
  bool OpenKey(uint32_t root, const std::string& subKey, uint32_t access, int32_t& handle);
  // Type and size in bytes of a value of an open key.
  bool QueryValueInfo(int32_t handle, const std::string& name, uint32_t& type, uint32_t& size) const;
  // Copies the value's bytes into buffer, which must hold size bytes; size is
  // set to the bytes copied. False when the buffer is too small.
  bool QueryValueData(int32_t handle, const std::string& name, uint8_t* buffer, uint32_t& size) const;
  void CloseKey(int32_t handle);
  // Keys open now (a caller that forgets to close shows here).
  size_t OpenKeyCount() const { return open_.size(); }

 private:
  struct Value {
    uint32_t type = 0;
    std::vector<uint8_t> data;
  };
  using Values = std::map<std::string, Value>;  // by upper-case name
  const Value* Find(int32_t handle, const std::string& name) const;

  std::map<std::pair<uint32_t, std::string>, Values> keys_;  // by root and upper-case path
  std::map<int32_t, std::pair<uint32_t, std::string>> open_;
  int32_t nextHandle_ = 1;
};

// This computer's registry as far as the program reads it: the network key
// with the host name and an empty workgroup.
RegistryStore MakeDefaultRegistry();

// This computer's host name, "" when unknown.
std::string GetHostName();
