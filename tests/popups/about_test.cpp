// The parents' About page says what the copyright file says: the game's licence, and for every
// work the game is made with, who made it and under which licence.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "popups/parents_panel.h"

namespace {

struct Stanza {
    std::string files, copyright, license;
};

// The Files stanzas of a machine-readable copyright file, with the first line of each field.
std::vector<Stanza> stanzasOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<Stanza> all;
    Stanza cur;
    auto flush = [&] {
        if (!cur.files.empty()) all.push_back(cur);
        cur = Stanza{};
    };
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) flush();
        auto value = [&](const char* field) -> std::string* {
            std::string f = std::string(field) + ": ";
            if (line.rfind(f, 0) != 0) return nullptr;
            return &(*field == 'F' ? cur.files : *field == 'C' ? cur.copyright : cur.license);
        };
        for (const char* field : {"Files", "Copyright", "License"})
            if (std::string* v = value(field)) *v = line.substr(std::string(field).size() + 2);
    }
    flush();
    return all;
}

TEST(AboutPage, AgreesWithTheCopyrightFile) {
    // How the page words each licence of the copyright file.
    const std::map<std::string, std::string> words = {
        {"Expat", "MIT licence"},
        {"EST-2003", "EST"},
        {"EST-2000", "EST"},
        {"BSD-3-clause", "BSD-3-Clause"},
        {"bitstream-vera", "Bitstream Vera licence"},
        {"OFL-1.1", "SIL Open Font License 1.1"},
    };
    const std::string about = parents_panel::aboutText();
    auto stanzas = stanzasOf(std::string(SW_SOURCE_DIR) + "/debian/copyright");
    ASSERT_GE(stanzas.size(), 5u) << "the game and four works";
    EXPECT_EQ(stanzas.front().files, "*");
    EXPECT_NE(about.find("under the MIT licence"), std::string::npos) << about;
    for (const Stanza& s : stanzas) {
        SCOPED_TRACE(s.files);
        std::istringstream names(s.license);
        for (std::string name; names >> name;) {
            if (name == "and" || name == "or") continue;
            auto w = words.find(name);
            ASSERT_NE(w, words.end()) << "the page has no words for the licence " << name;
            EXPECT_NE(about.find(w->second), std::string::npos) << w->second;
        }
        // The first holder, without the years: "2003 Carnegie Mellon University".
        std::string holder = s.copyright.substr(s.copyright.find_first_not_of("0123456789-, "));
        holder = holder.substr(0, holder.find(','));
        EXPECT_NE(about.find(holder), std::string::npos) << holder;
    }
}

}  // namespace
