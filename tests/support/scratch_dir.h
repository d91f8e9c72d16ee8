#pragma once
// A scratch folder for one test process, removed when the process ends, so that parallel test
// runs do not collide.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace gemfall::testing {

inline const std::filesystem::path& ScratchDir() {
    struct Folder {
        std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                     ("gemfall-tests-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

}  // namespace gemfall::testing
