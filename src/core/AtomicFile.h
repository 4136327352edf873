#pragma once

#include <string>

// Writes `content` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so readers see the old file or the new one, never half of one.
// Failure: the operating system's reason, without the path.
void ReplaceFileContent(const std::string& path, const std::string& content);
