// Production-server status link.
#include "machine/link/status_link.h"

#include <chrono>

#include "platform/codepage.h"

namespace {

// Builds the frames of the status link and delivers them from a single worker thread. Callers only
// append to the queue under the mutex; Run takes one message at a time, marks itself busy and
// hands it to Deliver with the mutex released. One condition variable serves new work, stop
// requests and the waits for an idle link. Closing queues a last message and refuses later ones
// before it stops the worker.
const char* CommandWord(int16_t code) {
  switch (code) {
    case kStatusLinkHello: return "HELLO";
    case kStatusLinkManual: return "MANUAL";
    case kStatusLinkCompile: return "COMPILE";
    case kStatusLinkRun: return "RUN";
    case kStatusLinkWait: return "WAIT";
    case kStatusLinkError: return "ERROR";
    case kStatusLinkBye: return "BYE";
    default: return nullptr;
  }
}

// The cast to unsigned keeps UTF-8 bytes above 127 from counting as control characters. "a\r\nb "
// becomes "a  b", and a text of blanks alone gives an empty line.
std::string Field(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  const size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const size_t last = out.find_last_not_of(' ');
  return out.substr(first, last - first + 1);
}

}  // namespace

std::string BuildProductionStatusMessage(int16_t code, const std::string& text, const std::string& computer,
                                         const std::string& fileName) {
  const char* word = CommandWord(code);
  if (!word) return "";
  // The other kinds leave the fourth line empty instead of omitting it, so a frame keeps its five
  // lines.
  const bool withText = code == kStatusLinkWait || code == kStatusLinkError;
  std::string computerLine = computer;
  for (char& c : computerLine)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  const std::string utf8 = computerLine + "\r\n" + word + "\r\n" + Field(fileName) + "\r\n" +
                           (withText ? Field(text) : std::string()) + "\r\n%OK%\r\n";
  return Utf8ToAnsi(utf8);
}

ProductionStatusLink::ProductionStatusLink(StatusLinkSettings settings, SocketFactory factory,
                                           std::function<std::string()> currentFileName)
    : settings_(std::move(settings)), factory_(std::move(factory)), fileName_(std::move(currentFileName)) {
  // The link stays off without a server or a computer name.
  if (settings_.host.empty() || settings_.computer.empty()) settings_.on = false;
  // Started last, when the settings and callbacks that Run uses are in place.
  if (settings_.on) worker_ = StartWorkerThread([this] { Run(); });
}

ProductionStatusLink::~ProductionStatusLink() {
  {
    // Set under the mutex, so the worker cannot miss the stop between testing its condition and
    // going to sleep.
    std::lock_guard<std::mutex> lock(mu_);
    stop_ = true;
  }
  cv_.notify_all();
  if (worker_) worker_->Join();
}

void ProductionStatusLink::SendProductionServerStatus(int16_t code, const std::string& text) {
  if (!settings_.on) return;
  // The file name callback runs on the caller's thread, before the mutex is taken.
  const std::string message =
      BuildProductionStatusMessage(code, text, settings_.computer, fileName_ ? fileName_() : std::string());
  if (message.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (closed_) return;
    queue_.push_back(message);
  }
  cv_.notify_all();
}

void ProductionStatusLink::CloseProductionServerLink() {
  if (!settings_.on) return;
  // Must come before closed_ is set, or the farewell itself would be refused.
  SendProductionServerStatus(kStatusLinkBye, "");
  {
    std::unique_lock<std::mutex> lock(mu_);
    closed_ = true;
    // The wait releases the mutex, so the worker can go on sending; after the limit stop_ cancels
    // a running transfer.
    cv_.wait_for(lock, std::chrono::milliseconds(kCloseMs), [this] { return queue_.empty() && !busy_; });
    stop_ = true;
  }
  cv_.notify_all();
  if (worker_) worker_->Join();
}

int ProductionStatusLink::Delivered() {
  std::lock_guard<std::mutex> lock(mu_);
  return delivered_;
}

int ProductionStatusLink::Dropped() {
  std::lock_guard<std::mutex> lock(mu_);
  return dropped_;
}

bool ProductionStatusLink::WaitIdle(int ms) {
  std::unique_lock<std::mutex> lock(mu_);
  // An empty queue is not enough: the message being sent has already left it.
  return cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return queue_.empty() && !busy_; });
}

void ProductionStatusLink::Run() {
  socket_ = factory_();
  for (;;) {
    std::string message;
    {
      std::unique_lock<std::mutex> lock(mu_);
      cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      // Stop wins over waiting messages, which are counted as dropped.
      if (stop_) {
        dropped_ += static_cast<int>(queue_.size());
        queue_.clear();
        break;
      }
      message = std::move(queue_.front());
      queue_.pop_front();
      // Set in the same locked section as the pop, so no waiter sees an empty queue and an idle
      // worker too early.
      busy_ = true;
    }
    Deliver(message);
    {
      std::lock_guard<std::mutex> lock(mu_);
      busy_ = false;
    }
    cv_.notify_all();
  }
  if (socket_) socket_->Close();
  socket_.reset();
  cv_.notify_all();
}

// Connects only when needed and reuses the connection. A failed connect or send closes the socket,
// so the next message starts afresh.
void ProductionStatusLink::Deliver(const std::string& message) {
  auto cancelled = [this] {
    std::lock_guard<std::mutex> lock(mu_);
    return stop_;
  };
  bool ok = socket_ != nullptr;
  if (ok && !socket_->IsConnected()) {
    ok = socket_->Connect(settings_.host, settings_.port, kConnectMs, cancelled);
    if (!ok) socket_->Close();
  }
  if (ok) {
    ok = socket_->Send(message, kSendMs, cancelled);
    if (!ok) socket_->Close();
  }
  // Locked only now, because cancelled() takes the same non-recursive mutex during the transfers.
  std::lock_guard<std::mutex> lock(mu_);
  (ok ? delivered_ : dropped_) += 1;
}
