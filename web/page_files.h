// The game's files in a page: the start package is there before the game starts; the map's and
// the rooms' packages arrive while it plays. A loading scene that asks for files not there yet has
// them fetched first (the page's loader finds each file's package) and goes on once they are.
#pragma once

namespace web {

// Installs the fetcher of the files' layer and its check between frames.
void installPageFiles();

// The map's package comes right after the first frame, as the rooms' do, so the loading
// between the home screen and the map waits for the map's picture (a package's files arrive
// together). Called once the game's places are registered.
void mapWaitsForItsPackage();

}  // namespace web
