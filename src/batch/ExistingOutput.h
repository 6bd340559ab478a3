#pragma once

// What a conversion does when its output file already exists: replace it
// (the documented behaviour), write the new file under a free name beside
// it ("holiday (2).mp4"), or convert nothing.
enum class ExistingOutput { Replace, KeepBoth, Skip };
