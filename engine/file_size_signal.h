#pragma once

namespace quorvane {

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG instead of ending the
// program with SIGXFSZ, so that the writer can report it and remove its temporary file.
// Call it first thing in main. False when the signal could not be set aside (errno says why).
[[nodiscard]] bool IgnoreFileSizeSignal();

}  // namespace quorvane
