#pragma once
// The outcome of an operation that can fail in an expected way: a code the
// caller can branch on and the message a person may read. The message is the
// short lower-case English text the program has always carried ("open x: No
// such file or directory"); the bridge puts it into the page's error answers
// unchanged. A failure is never silent: Status is [[nodiscard]], and a
// failure created with an empty message reads "unknown error".
#include <string>
#include <utility>

namespace util {

class [[nodiscard]] Status {
public:
    enum class Code {
        kOk,
        kNotFound,         // a file or folder that is not there
        kInvalidArgument,  // input the operation refuses ("food id required")
        kIOError,          // the file system refused a read, write or removal
        kCorruption,       // data that does not read (a malformed file)
        kFailed,           // anything else
    };

    Status() = default;  // success
    static Status OK() { return Status(); }
    static Status NotFound(std::string message) { return Status(Code::kNotFound, std::move(message)); }
    static Status InvalidArgument(std::string message) { return Status(Code::kInvalidArgument, std::move(message)); }
    static Status IOError(std::string message) { return Status(Code::kIOError, std::move(message)); }
    static Status Corruption(std::string message) { return Status(Code::kCorruption, std::move(message)); }
    static Status Failed(std::string message) { return Status(Code::kFailed, std::move(message)); }

    bool ok() const { return code_ == Code::kOk; }
    Code code() const { return code_; }
    bool IsNotFound() const { return code_ == Code::kNotFound; }
    // Empty exactly when ok().
    const std::string& message() const { return message_; }

private:
    Status(Code code, std::string message)
        : code_(code), message_(message.empty() ? std::string("unknown error") : std::move(message)) {}

    Code code_ = Code::kOk;
    std::string message_;
};

}  // namespace util
