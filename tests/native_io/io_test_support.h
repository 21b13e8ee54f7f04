/*
 * Gives the I/O tests temporary folders, captured log lines and whole-file reading and writing.
 * Folder and log capture are tied to object lifetime: both start in the constructor and end in the
 * destructor, so a test that returns early still leaves nothing behind.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "native/io/log.h"

namespace io_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sw-io-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // buffer. If it fails, the path stays empty and the check reports it.
        if (mkdtemp(pattern.data())) path_ = pattern;
        EXPECT_FALSE(path_.empty()) << "mkdtemp failed";
    }
    ~TempFolder() {
        // The error code overload keeps the destructor from throwing when something can't be
        // removed.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

    std::set<std::string> names() const { return namesIn(path_); }

    static std::set<std::string> namesIn(const std::string& folder) {
        std::set<std::string> result;
        // With an error code, a folder that can't be opened gives an empty set instead of an
        // exception. Subfolders are listed by name but not entered.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            result.insert(entry.path().filename().string());
        }
        return result;
    }

  private:
    std::string path_;
};

// Collects the library's log lines for the lifetime of the object.
class LogCapture {
  public:
    LogCapture() {
        native::setIoLogger([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    // The logger points at this object and must go before it does. An earlier logger is not put
    // back.
    ~LogCapture() { native::setIoLogger(nullptr); }

    // True when one line holds every given piece.
    bool has(const std::vector<std::string>& pieces) const {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_) {
            bool all = true;
            for (const auto& piece : pieces) all = all && line.find(piece) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::string dump() const {
        std::lock_guard lock(mutex_);
        std::string text;
        for (const auto& line : lines_) text += line + "\n";
        return text;
    }

  private:
    // Mutable so that the const readers can lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& content) {
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << content;
}

}  // namespace io_test
