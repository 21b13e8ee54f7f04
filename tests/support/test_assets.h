// A throw-away asset folder with plain pictures, for tests that must not depend on
// the generated art.
#pragma once
#include <string>
#include <vector>

namespace testing_support {

// Writes a w x h PNG into dir and answers its path: one colour, with a transparent border
// margin pixels wide, or (round) a disc of that colour on transparency.
std::string writePicture(const std::string& dir, const std::string& name, int w, int h,
                         unsigned argb, int margin = 0, bool round = false);

class TestAssets {
  public:
    TestAssets();
    ~TestAssets();
    // Writes a w x h opaque PNG at an asset path ("menu/11.png").
    void picture(const std::string& path, int w, int h, unsigned argb = 0xFFFF9EB5u);
    void pictures(const std::vector<std::string>& paths, int w, int h);
    void file(const std::string& path, const std::string& text);
    // The folder holding assets/iPhone: hand it to eng::files::setResourceRoot before boot.
    const std::string& root() const { return root_; }
    // Points the game's asset search at this folder; call it after the harness is made.
    void use() const;

  private:
    std::string root_;
};

}  // namespace testing_support
