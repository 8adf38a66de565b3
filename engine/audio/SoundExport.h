// engine/audio/SoundExport.h — writes every clip of a library as <name>.wav into a
// folder (`heatwave --export-sounds DIR`), so the sounds can be heard and checked with
// ordinary tools.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SoundLibrary;

// A clip name made safe as a file name: letters, digits, '-' and '_' are kept, anything
// else becomes '_'; an empty name becomes "sound".
std::string SoundFileName(std::string_view clipName);

// Creates `dir` if needed. Returns the number of files written; a file that cannot be
// written is reported on stderr and the rest are still written.
int ExportSounds(const SoundLibrary& library, const std::string& dir);

}  // namespace engine
