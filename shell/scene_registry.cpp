/*
 * Holds one table entry per place, found by the enum's value. set overwrites a place's factory and
 * list, and factory returns a copy of the stored function, empty if none was set. The list is kept
 * as a pointer, so it must outlive its entry.
 */
#include "shell/scene_registry.h"

#include <array>

#include "shell/common.h"

namespace scene_registry {
namespace {

// Must match the number of Place values; the names below follow the enum's order.
constexpr size_t kPlaces = 7;

std::array<Destination, kPlaces> makeTable() {
    std::array<Destination, kPlaces> t;
    const char* names[kPlaces] = {"the home screen", "the map",           "the spa",
                                  "the makeup room", "the dress-up room", "the chocolate kitchen",
                                  "the show"};
    for (size_t i = 0; i < kPlaces; ++i) t[i].name = names[i];
    return t;
}

std::array<Destination, kPlaces>& table() {
    static std::array<Destination, kPlaces> t = makeTable();
    return t;
}

Destination& at(Place place) {
    return table()[static_cast<size_t>(place)];
}

}  // namespace

void set(Place place, std::function<GameScenePtr()> create, const ResourceList* resources) {
    Destination& d = at(place);
    d.create = std::move(create);
    d.resources = resources;
}

void clear() {
    table() = makeTable();
}

const Destination& destination(Place place) {
    return at(place);
}

std::function<GameScenePtr()> factory(Place place) {
    const Destination& d = at(place);
    if (!d.create) cclog("%s is not open yet", d.name);
    return d.create;
}

}  // namespace scene_registry
