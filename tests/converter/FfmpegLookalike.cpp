// A program that loads FFmpeg's libraries by name as the ffmpeg program does,
// built in several ways for tst_SameFfmpegLibraries; it is read, never run.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

int main() {
#ifdef ONLY_AVUTIL
    return avutil_version() != 0 ? 0 : 1;
#else
    return avformat_version() != 0 && avcodec_version() != 0 && avutil_version() != 0 ? 0 : 1;
#endif
}
