/*
 * Opens a local MP4 through FFmpeg, refuses it at the first check that fails, and decodes its one
 * H.264 stream into RGBA pictures. Opening builds the decoding state in a local Impl and hands it
 * to the reader after the last check, so a refused file leaves nothing to read from. Reading then
 * alternates between taking finished frames from the decoder and feeding it packets, until the
 * decoder is drained or an error marks the reader done. The file check runs both steps on a
 * throwaway reader, so it passes only when real frames decode.
 */
#include "platform/video/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/os/Log.h"

namespace eng {

namespace {

// Brands of ISO MP4 files; QuickTime's own ("qt  ") and the phone formats use the same demuxer but are refused.
constexpr const char* MP4_BRANDS[] = {"isom", "iso2", "iso3", "iso4", "iso5", "iso6", "mp41", "mp42", "avc1", "M4V "};

// Wall-clock bounds on the library's reading; a local file never needs them, a hostile one might.
constexpr double OPEN_SECONDS = 5.0;
// Granted afresh to each read call, not shared by the whole clip.
constexpr double READ_SECONDS = 2.0;

// Files may be opened on several threads at once, while the library's log level is one setting for
// the whole process.
void quietLibraryLog() {
    static std::once_flag once;
    // Our own lines say what went wrong; the library's would add many more per bad file.
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::string libraryError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Compares the whole brand, trailing space included: "M4V " matches, "M4V" does not. Null stands
// for a file that names no brand and is no match.
bool isMp4Brand(const char* brand) {
    if (!brand) return false;
    for (const char* b : MP4_BRANDS)
        if (std::strcmp(b, brand) == 0) return true;
    return false;
}

// Turns time-base ticks into seconds: 45000 ticks at 1/90000 give 0.5.
double seconds(int64_t value, AVRational base) { return static_cast<double>(value) * av_q2d(base); }

}  // namespace

// Owns the library objects of one open file. Its address must not change while the file is open,
// because the interrupt callback keeps a raw pointer to it; moving the unique_ptr that holds it is
// fine.
struct VideoReader::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // The converter writes whole blocks of pixels, past the end of a row whose width is not a multiple of one:
    // it writes here, each row padded and one spare row at the end, and the picture is copied out.
    std::vector<uint8_t> scaled;
    // Bytes from one row of `scaled` to the next, padding included.
    int scaledStride = 0;
    int stream = -1;
    AVRational timeBase{1, 1};
    // The timestamp that counts as second 0: the stream's start time or, without one, the stamp of
    // the first frame that has any.
    int64_t origin = AV_NOPTS_VALUE;
    // Negative until a frame has been delivered, which is how read knows to place an unstamped
    // first frame at 0.
    double lastSeconds = -1.0;
    // Spaces frames that carry no timestamp; stays at 1/30 when the stream gives no average rate.
    double frameStep = 1.0 / 30.0;
    // The file is read to its end and the decoder has been told so; only frames it still holds can
    // follow.
    bool draining = false;
    bool done = false;
    std::chrono::steady_clock::time_point deadline;

    // The library polls this during blocking work; a 1 makes it give up with an error, which open
    // and read report like any other failure.
    static int interrupt(void* self) {
        return std::chrono::steady_clock::now() > static_cast<Impl*>(self)->deadline ? 1 : 0;
    }
    void allowFor(double s) {
        deadline = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
    }

    // Each of these calls accepts null, so an Impl abandoned halfway through open is released the
    // same way as a complete one.
    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
};

// Constructor and destructor are defined here because unique_ptr needs the complete Impl to delete
// it.
VideoReader::VideoReader() = default;
VideoReader::~VideoReader() = default;

// After this, read returns End until another open succeeds.
void VideoReader::close() {
    impl_.reset();
    info_ = {};
}

// The checks go from cheap to costly: file size, container, brand, streams, length, frame index,
// codec parameters, and the reader's own decoder last. Each refusal returns with the reason set,
// and the local Impl frees whatever was made so far.
bool VideoReader::open(const std::string& path, const VideoLimits& limits, std::string& reason) {
    close();
    quietLibraryLog();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        reason = "no such file";
        return false;
    }
    // On failure file_size returns the largest unsigned value, which becomes -1 here, so the test
    // below catches it twice over.
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path, ec));
    if (ec || bytes <= 0) {
        reason = "empty or unreadable file";
        return false;
    }
    if (bytes > limits.maxFileBytes) {
        reason = "file of " + std::to_string(bytes) + " bytes is over the cap";
        return false;
    }

    auto impl = std::make_unique<Impl>();
    // Allocated by hand instead of by avformat_open_input, so that the interrupt callback is in
    // place before the first byte is read.
    impl->format = avformat_alloc_context();
    if (!impl->format) {
        reason = "out of memory";
        return false;
    }
    impl->format->interrupt_callback = {&Impl::interrupt, impl.get()};
    impl->allowFor(OPEN_SECONDS);
    AVDictionary* options = nullptr;
    // The three whitelists narrow what the library may choose by itself: the local file protocol,
    // one demuxer (the comma list is its full name) and the H.264 decoder.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
    av_dict_set(&options, "codec_whitelist", "h264", 0);
    // These bound the probing: bytes read to find the streams, bytes read to recognise the format,
    // and microseconds of media analysed, here 2 seconds.
    av_dict_set(&options, "probesize", "1048576", 0);
    av_dict_set(&options, "formatprobesize", "65536", 0);
    av_dict_set(&options, "analyzeduration", "2000000", 0);
    av_dict_set(&options, "max_streams", "8", 0);
    // References to other files or absolute paths inside the file are never followed.
    av_dict_set(&options, "enable_drefs", "0", 0);
    av_dict_set(&options, "use_absolute_path", "0", 0);
    // The protocol is named so that a path with a colon cannot select another one.
    const std::string url = "file:" + path;
    int rc = avformat_open_input(&impl->format, url.c_str(), nullptr, &options);
    // Options the library did not use are still in the dictionary, so it is freed on success and
    // failure alike, before the result is tested.
    av_dict_free(&options);
    if (rc < 0) {
        impl->format = nullptr;  // freed by the library on failure
        reason = "not a readable MP4 file (" + libraryError(rc) + ")";
        return false;
    }
    AVFormatContext* fmt = impl->format;
    const AVDictionaryEntry* brand = av_dict_get(fmt->metadata, "major_brand", nullptr, 0);
    if (!isMp4Brand(brand ? brand->value : nullptr)) {
        reason = std::string("not an MP4 file (brand '") + (brand ? brand->value : "") + "')";
        return false;
    }

    // The decoders opened to find the streams' details run on this thread only.
    std::vector<AVDictionary*> streamOptions(fmt->nb_streams, nullptr);
    // One dictionary per stream, as the call below expects; all are freed before its result is
    // looked at, so the early return leaks none.
    for (auto& o : streamOptions) av_dict_set(&o, "threads", "1", 0);
    rc = avformat_find_stream_info(fmt, streamOptions.empty() ? nullptr : streamOptions.data());
    for (auto& o : streamOptions) av_dict_free(&o);
    if (rc < 0) {
        reason = "stream details unreadable (" + libraryError(rc) + ")";
        return false;
    }

    // Counts the video streams and notes the index of the last. With several the index would be
    // arbitrary, but any count except one is refused below. Other streams are discarded so that
    // the demuxer can skip their packets.
    int videoStreams = 0;
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        AVStream* st = fmt->streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++videoStreams;
            impl->stream = static_cast<int>(i);
        } else {
            if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) info_.hasAudio = true;
            st->discard = AVDISCARD_ALL;
        }
    }
    // Tested before the count so that an empty container gets its own reason instead of "0 video
    // streams".
    if (fmt->nb_streams == 0) {
        reason = "no streams (cut off, or not a video)";
        return false;
    }
    if (videoStreams != 1) {
        reason = std::to_string(videoStreams) + " video streams (one is allowed)";
        return false;
    }
    AVStream* st = fmt->streams[impl->stream];
    const AVCodecParameters* par = st->codecpar;
    // Takes the longer of the container's and the stream's length, so a short value in one cannot
    // hide a long one from the limit: 10 s and 130 s count as 130 s.
    double length = 0.0;
    if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) length = seconds(fmt->duration, AV_TIME_BASE_Q);
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        length = std::max(length, seconds(st->duration, st->time_base));
    // Written as a negated comparison so that NaN is refused too.
    if (!(length > 0.0) || !std::isfinite(length)) {
        reason = "no length";
        return false;
    }
    if (length > limits.maxSeconds) {
        reason = "length " + std::to_string(length) + " s is over " + std::to_string(limits.maxSeconds) + " s";
        return false;
    }
    const int entries = avformat_index_get_entries_count(st);
    if (entries < 1) {
        reason = "no frames in the index";
        return false;
    }
    // One frame of slack above the rate: 10 s at 60 per second allows 601 entries, and 602 are
    // refused.
    if (entries > static_cast<int64_t>(std::ceil(length * limits.maxFramesPerSecond)) + 1) {
        reason = std::to_string(entries) + " frames in " + std::to_string(length) + " s is too many";
        return false;
    }
    // Every frame must lie inside the file: a cut-off download is refused before any decoding.
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* e = avformat_index_get_entry(st, i);
        if (!e || e->pos < 0 || e->size < 0 || e->pos + e->size > bytes) {
            reason = "truncated (frame " + std::to_string(i) + " lies past the end of the file)";
            return false;
        }
    }

    if (par->codec_id != AV_CODEC_ID_H264) {
        reason = std::string("video codec '") + avcodec_get_name(par->codec_id) + "' is not H.264";
        return false;
    }
    // The format is -1 when the library could not determine it; the name is then null, hence the
    // "unknown" below.
    if (par->format != AV_PIX_FMT_YUV420P) {
        const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(par->format));
        reason = std::string("pixel format '") + (name ? name : "unknown") + "' is not 8-bit yuv420p";
        return false;
    }
    if (par->width < 1 || par->height < 1 || par->width > limits.maxWidth || par->height > limits.maxHeight) {
        reason = "size " + std::to_string(par->width) + "x" + std::to_string(par->height) + " is over " +
                 std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
        return false;
    }
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    impl->decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!impl->decoder || avcodec_parameters_to_context(impl->decoder, par) < 0) {
        reason = "no H.264 decoder";
        return false;
    }
    impl->decoder->thread_count = 1;
    // The stream's own headers can announce a picture size different from the container's, so the
    // decoder gets the cap as well. The cast comes first to multiply in 64 bits.
    impl->decoder->max_pixels = static_cast<int64_t>(limits.maxWidth) * limits.maxHeight;
    // A damaged picture is an error, not something to paper over: the video then ends.
    impl->decoder->err_recognition |= AV_EF_EXPLODE;
    impl->decoder->pkt_timebase = st->time_base;
    rc = avcodec_open2(impl->decoder, codec, nullptr);
    if (rc < 0) {
        reason = "decoder refused the stream (" + libraryError(rc) + ")";
        return false;
    }
    // Source and target sizes are equal: this converts YUV to RGBA and does not resize.
    impl->scaler = sws_getContext(par->width, par->height, AV_PIX_FMT_YUV420P, par->width, par->height, AV_PIX_FMT_RGBA,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
    impl->packet = av_packet_alloc();
    impl->frame = av_frame_alloc();
    if (!impl->scaler || !impl->packet || !impl->frame) {
        reason = "out of memory";
        return false;
    }
    constexpr int PAD_PIXELS = 64;
    // Rounds the width up to 64 pixels, at 4 bytes each: a width of 100 becomes 128 pixels, or 512
    // bytes; 1920 is already a multiple and gives 7680.
    impl->scaledStride = (par->width + PAD_PIXELS - 1) / PAD_PIXELS * PAD_PIXELS * 4;
    impl->scaled.assign(static_cast<size_t>(impl->scaledStride) * static_cast<size_t>(par->height + 1), 0);
    impl->timeBase = st->time_base;
    if (st->start_time != AV_NOPTS_VALUE) impl->origin = st->start_time;
    // Both parts are checked because a zero in either would make the rate or its inverse
    // meaningless.
    if (st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0) impl->frameStep = 1.0 / av_q2d(st->avg_frame_rate);

    info_.width = par->width;
    info_.height = par->height;
    info_.seconds = length;
    info_.frames = entries;
    impl_ = std::move(impl);
    return true;
}

// Asks the decoder for a frame first and feeds it a packet only when it wants more. H.264 may hold
// frames back for reordering, so one call can consume several packets. End and Error both set
// `done`, and later calls return End at once.
VideoRead VideoReader::read(std::vector<uint8_t>& rgba, double& secondsOut, std::string& error) {
    if (!impl_ || impl_->done) return VideoRead::End;
    Impl& m = *impl_;
    auto fail = [&](std::string why) {
        m.done = true;
        error = std::move(why);
        return VideoRead::Error;
    };
    m.allowFor(READ_SECONDS);
    for (;;) {
        int rc = avcodec_receive_frame(m.decoder, m.frame);
        if (rc == 0) {
            // The scaler and its buffer were sized in open for one picture size and format, so a
            // frame that differs must not reach sws_scale.
            if (m.frame->width != info_.width || m.frame->height != info_.height ||
                m.frame->format != AV_PIX_FMT_YUV420P) {
                av_frame_unref(m.frame);
                return fail("a frame changed its size or format");
            }
            int64_t ts = m.frame->best_effort_timestamp;
            // The time for a frame without a timestamp: one step after the previous one, so after
            // 1.0 s at 30 per second comes about 1.033 s.
            double s = m.lastSeconds < 0.0 ? 0.0 : m.lastSeconds + m.frameStep;
            if (ts != AV_NOPTS_VALUE) {
                if (m.origin == AV_NOPTS_VALUE) m.origin = ts;
                s = seconds(ts - m.origin, m.timeBase);
            }
            // A frame stamped before the origin is given time 0; this also keeps lastSeconds from
            // looking like "no frame yet".
            m.lastSeconds = std::max(s, 0.0);
            secondsOut = m.lastSeconds;
            const size_t rowBytes = static_cast<size_t>(info_.width) * 4;
            // A buffer already of this size is reused without allocating, which is why callers
            // pass their old ones back in.
            rgba.resize(rowBytes * static_cast<size_t>(info_.height));
            uint8_t* dst[4] = {m.scaled.data(), nullptr, nullptr, nullptr};
            int dstStride[4] = {m.scaledStride, 0, 0, 0};
            sws_scale(m.scaler, m.frame->data, m.frame->linesize, 0, info_.height, dst, dstStride);
            av_frame_unref(m.frame);
            // Bottom row first, the texture's order.
            for (int y = 0; y < info_.height; ++y)
                std::memcpy(rgba.data() + rowBytes * static_cast<size_t>(info_.height - 1 - y),
                            m.scaled.data() + static_cast<size_t>(m.scaledStride) * static_cast<size_t>(y), rowBytes);
            return VideoRead::Frame;
        }
        if (rc == AVERROR_EOF) {
            m.done = true;
            return VideoRead::End;
        }
        // EAGAIN means the decoder needs another packet; any other code here is a real failure.
        if (rc != AVERROR(EAGAIN)) return fail("decoding failed (" + libraryError(rc) + ")");
        // With no more input to give, another request for a packet could repeat forever.
        if (m.draining) return fail("the decoder stalled while draining");
        rc = av_read_frame(m.format, m.packet);
        if (rc == AVERROR_EOF) {
            m.draining = true;
            // A null packet starts draining: the next rounds of the loop collect the held-back
            // frames, then AVERROR_EOF.
            avcodec_send_packet(m.decoder, nullptr);
            continue;
        }
        if (rc < 0) return fail("reading failed (" + libraryError(rc) + ")");
        if (m.packet->stream_index != m.stream) {
            av_packet_unref(m.packet);
            continue;
        }
        rc = avcodec_send_packet(m.decoder, m.packet);
        // The decoder keeps its own reference to the data, so the packet is released whatever the
        // send returned, ready for the next av_read_frame.
        av_packet_unref(m.packet);
        if (rc < 0 && rc != AVERROR(EAGAIN)) return fail("decoding failed (" + libraryError(rc) + ")");
    }
}

VideoCheck inspectVideoFile(const std::string& path, const VideoLimits& limits) {
    VideoCheck result;
    VideoReader reader;
    if (!reader.open(path, limits, result.reason)) return result;
    std::vector<uint8_t> pixels;
    int decoded = 0;
    // At least one frame and no more than the file has: a setting of 0 checks 1, and 3 on a
    // two-frame clip checks 2.
    const int wanted = static_cast<int>(std::min<int64_t>(std::max(1, limits.framesToCheck), reader.info().frames));
    while (decoded < wanted) {
        double at = 0.0;
        std::string error;
        VideoRead r = reader.read(pixels, at, error);
        if (r == VideoRead::Error) {
            result.reason = error;
            return result;
        }
        // An early end is accepted provided at least one frame was decoded.
        if (r == VideoRead::End) break;
        ++decoded;
    }
    if (decoded == 0) {
        result.reason = "no frame could be decoded";
        return result;
    }
    result.ok = true;
    result.info = reader.info();
    return result;
}

VideoCheck checkVideoFile(const std::string& path, const VideoLimits& limits) {
    VideoCheck result = inspectVideoFile(path, limits);
    if (!result.ok) Log::warning("video: refused '", path, "': ", result.reason);
    return result;
}

}  // namespace eng
