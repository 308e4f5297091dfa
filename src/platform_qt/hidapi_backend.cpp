// The system's HID devices through hidapi (hidraw backend).
#include "platform_qt/hidapi_backend.h"

#include <hidapi/hidapi.h>

#include <fstream>
#include <iterator>

#include "platform_qt/hid_report_lengths.h"

namespace {

// hidraw gives unnumbered reports without their id byte; the link's reports
// carry it in front, so it is added on reading.
class HidapiDevice final : public HidDevice {
 public:
  // Takes over the open handle, which the destructor closes.
  HidapiDevice(hid_device* dev, HidReportLengths lengths) : dev_(dev), lengths_(lengths) {}
  ~HidapiDevice() override { hid_close(dev_); }
  size_t InputReportLength() const override { return lengths_.input; }
  size_t OutputReportLength() const override { return lengths_.output; }
  bool WriteReport(const uint8_t* report, size_t length) override {
    return hid_write(dev_, report, length) >= 0;
  }
  // Returns 1 for a report, 0 when none is waiting and -1 on failure, not a byte count.
  int ReadReport(uint8_t* report, size_t length) override {
    // There must be room for the id byte and at least one data byte.
    if (length < 2) return -1;
    const int n = hid_read(dev_, report + 1, length - 1);
    if (n < 0) return -1;
    if (n == 0) return 0;
    report[0] = 0;
    return 1;
  }

 private:
  hid_device* dev_;
  HidReportLengths lengths_;
};

// The descriptor of /dev/hidrawN lies in sysfs.
HidReportLengths LengthsOf(const std::string& path) {
  // Id byte plus one data byte, used when the descriptor cannot be read.
  HidReportLengths lengths{2, 2};
  const size_t slash = path.rfind('/');
  // "/dev/hidraw3" gives "hidraw3", the name of its sysfs directory.
  const std::string node = slash == std::string::npos ? path : path.substr(slash + 1);
  std::ifstream in("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  if (!in) return lengths;
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  HidReportLengths parsed = ParseHidReportLengths(d);
  // The parser gives 0 for a direction without reports and at least 2 otherwise, so only a missing
  // direction keeps the default.
  if (parsed.input >= 2) lengths.input = parsed.input;
  if (parsed.output >= 2) lengths.output = parsed.output;
  return lengths;
}

class HidapiBackend final : public HidBackend {
 public:
  std::vector<HidDeviceInfo> Enumerate() override {
    std::vector<HidDeviceInfo> out;
    if (hid_init() != 0) return out;
    // Zero for vendor and product matches every device.
    hid_device_info* list = hid_enumerate(0, 0);
    for (hid_device_info* p = list; p; p = p->next)
      out.push_back({p->path ? p->path : "", p->vendor_id, p->product_id});
    // The list belongs to hidapi and must be freed only after the walk.
    hid_free_enumeration(list);
    return out;
  }
  std::unique_ptr<HidDevice> Open(const std::string& path) override {
    if (hid_init() != 0) return nullptr;
    hid_device* dev = hid_open_path(path.c_str());
    if (!dev) return nullptr;
    // Without this, hid_read would wait for a report, and ReadReport could not answer 0 when there
    // is none.
    hid_set_nonblocking(dev, 1);
    return std::make_unique<HidapiDevice>(dev, LengthsOf(path));
  }
};

}  // namespace

std::unique_ptr<HidBackend> MakeHidapiBackend() { return std::make_unique<HidapiBackend>(); }
