// The code is layered: every folder of sources belongs to one layer, and a file may include
// only files of its own layer or of layers below it. This reads every include of the tree,
// `#include "..."` and `#include <...>` alike (the tree's root is an include folder, so an
// angle-bracket include of a tree file compiles too), and names each one that reaches up. The
// order is the one the README lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    const char* folder;  // a file belongs to the layer of the longest folder its path starts with
    int rank;            // a layer may use the layers of its rank and below
    const char* name;
};

// Lowest first. Files directly in shell/ and ui/ are those folders' base layers; their
// subfolders sit higher. The scenes share a rank (they lead to one another). The art folder
// holds the picture tables the game places pictures by (below everything) and the generator,
// a build tool above the engine; tests, benchmarks and fuzz targets sit on top and may use
// anything.
const Layer kLayers[] = {
    {"art/", 0, "art"},
    // The generator itself is a build tool: it reads its pictures back through the engine's
    // header check, as the game does.
    {"art/src/", 12, "art generator"},
    {"art/tests/", 12, "art tests"},
    {"engine/", 1, "engine"},
    {"native/io/", 2, "native/io"},
    {"native/", 3, "native"},
    {"shell/", 4, "shell (base)"},
    {"ui/", 5, "ui (base)"},
    {"shell/loadings/", 6, "shell/loadings (the loading scene)"},
    {"popups/", 7, "popups"},
    {"ui/menu/", 8, "ui/menu"},
    {"scenes/", 9, "scenes"},
    {"shell/startup/", 10, "shell/startup"},
    {"app/", 11, "app"},
    {"web/", 11, "web (the browser page's host)"},
    {"tests/", 12, "tests"},
    {"bench/", 12, "bench"},
    {"fuzz/", 12, "fuzz"},
};

const Layer* layerOf(const std::string& path) {
    const Layer* best = nullptr;
    for (const Layer& l : kLayers) {
        std::string f = l.folder;
        if (path.compare(0, f.size(), f) == 0 &&
            (!best || f.size() > std::string(best->folder).size()))
            best = &l;
    }
    return best;
}

bool isSource(const fs::path& p) {
    static const std::vector<std::string> exts = {".h", ".hpp", ".inl", ".c", ".cc", ".cpp"};
    return std::find(exts.begin(), exts.end(), p.extension().string()) != exts.end();
}

// Every source file of the tree, as a path from the root; build folders and hidden folders
// are not part of it.
std::vector<std::string> sourceFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with(".") || name.starts_with("build"))) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && isSource(it->path()))
            files.push_back(fs::relative(it->path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Where the compiler finds an include: a quoted one next to the including file, then, like an
// angle-bracket one, from the root (every library's include folder) and from tests/ for the
// tests. An angle-bracket include found in neither is a system header.
std::string resolve(const fs::path& root, const std::string& file, const std::string& include,
                    bool quoted = true) {
    std::vector<fs::path> bases = {fs::path()};
    if (quoted) bases.insert(bases.begin(), fs::path(file).parent_path());
    if (file.starts_with("tests/")) bases.push_back("tests");
    for (const fs::path& base : bases) {
        fs::path candidate = (base / include).lexically_normal();
        if (fs::is_regular_file(root / candidate)) return candidate.generic_string();
    }
    return {};
}

std::string describe(const Layer& l) {
    return "layer " + std::string(l.name) + " [rank " + std::to_string(l.rank) + "]";
}

TEST(Layering, PathsFallInTheirLayers) {
    const struct {
        const char* path;
        const char* layer;
    } cases[] = {
        {"shell/screen.h", "shell (base)"},
        {"shell/loadings/ZOR/scene_loading.cpp", "shell/loadings (the loading scene)"},
        {"shell/startup/script.cpp", "shell/startup"},
        {"ui/tool_layer.h", "ui (base)"},
        {"ui/menu/menu_layer.cpp", "ui/menu"},
        {"native/io/http.cpp", "native/io"},
        {"native/utils.cpp", "native"},
        {"scenes/spa/scene_spa.cpp", "scenes"},
        {"art/geometry.h", "art"},
        {"art/src/face.cpp", "art generator"},
        {"tests/support/harness.h", "tests"},
    };
    for (const auto& c : cases) {
        const Layer* l = layerOf(c.path);
        ASSERT_NE(l, nullptr) << c.path;
        EXPECT_STREQ(l->name, c.layer) << c.path;
    }
    EXPECT_EQ(layerOf("thirdparty/x.h"), nullptr);
    EXPECT_EQ(layerOf("shellfish/x.h"), nullptr);
}

TEST(Layering, IncludesAreFoundWhereTheCompilerFindsThem) {
    const fs::path root = SW_SOURCE_DIR;
    const struct {
        const char *file, *include;
        bool quoted;
        const char* found;  // "" for a system header
    } cases[] = {
        {"engine/node.cpp", "node.h", true, "engine/node.h"},
        {"engine/node.cpp", "shell/common.h", true, "shell/common.h"},
        {"engine/node.cpp", "shell/common.h", false, "shell/common.h"},
        {"engine/node.cpp", "node.h", false, ""},  // angle brackets do not look beside the file
        {"engine/node.cpp", "memory", false, ""},
        {"tests/scenes/dress_test.cpp", "support/harness.h", false, "tests/support/harness.h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve(root, c.file, c.include, c.quoted), c.found)
            << c.file << " including " << (c.quoted ? "\"" : "<") << c.include;
}

TEST(Layering, NoFileIncludesALayerAboveItsOwn) {
    const fs::path root = SW_SOURCE_DIR;
    const std::regex includeLine(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
    std::vector<std::string> files = sourceFiles(root);
    ASSERT_GT(files.size(), 100u) << "the sources were not found under " << root;
    int includes = 0;
    for (const std::string& file : files) {
        const Layer* own = layerOf(file);
        if (!own) {
            ADD_FAILURE() << file << " is in no layer: give its folder a place in the list";
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, includeLine)) continue;
            bool quoted = m[1].matched;
            std::string written = quoted ? m[1].str() : m[2].str();
            std::string shown = quoted ? "\"" + written + "\"" : "<" + written + ">";
            std::string target = resolve(root, file, written, quoted);
            if (!quoted && target.empty()) continue;  // a system header
            ++includes;
            if (target.empty()) {
                ADD_FAILURE() << file << ":" << lineNo << " includes " << shown
                              << ", which is no file of the tree";
                continue;
            }
            const Layer* used = layerOf(target);
            if (!used) {
                ADD_FAILURE() << file << ":" << lineNo << " includes " << shown << " (" << target
                              << "), which is in no layer";
            } else if (used->rank > own->rank) {
                ADD_FAILURE() << file << ":" << lineNo << " includes " << shown << ": "
                              << describe(*own) << " may not use " << describe(*used)
                              << ", which is above it";
            }
        }
    }
    EXPECT_GT(includes, 500);
}

}  // namespace
