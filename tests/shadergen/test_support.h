// Helpers shared by the shadergen tests: a captured standard stream and a
// temporary current directory for the files the writers put there.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "FreshWorkingFolder.h"
#include "feature_model.h"

namespace Tavrel::ShaderGen::Testing {

// A feature set with the given levels, every other feature off.
inline feature_set features(std::initializer_list<std::pair<Feature, int>> levels) {
  feature_set f{};
  for (auto [index, level] : levels) f[index] = level;
  return f;
}

// Collects what is written to `stream` while it lives.
class StreamCapture {
 public:
  explicit StreamCapture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(buffer_.rdbuf())) {}
  ~StreamCapture() { stream_.rdbuf(saved_); }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;
  std::string text() const { return buffer_.str(); }

 private:
  std::ostream& stream_;
  std::ostringstream buffer_;
  std::streambuf* saved_;
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs each test in a fresh, empty current directory.
class InTempDirectory : public ::testing::Test {
 public:
  // A fresh, empty current directory for as long as it lives; the one before
  // is current again afterwards and the fresh one is removed.
  class Scope {
   public:
    Scope() : folder_("shadergen-test-") {}
    const std::filesystem::path& dir() const { return folder_.Path(); }

   private:
    testsupport::FreshWorkingFolder folder_;
  };

 protected:
  void SetUp() override { scope_ = std::make_unique<Scope>(); }
  void TearDown() override { scope_.reset(); }
  const std::filesystem::path& dir() const { return scope_->dir(); }

 private:
  std::unique_ptr<Scope> scope_;
};

}  // namespace Tavrel::ShaderGen::Testing
