// Small video files made by the tests themselves, through FFmpeg's encoders (H.264 by Debian's libx264): each
// frame one solid colour, or painted by the caller; any container, codec and pixel format the library writes,
// so the check's refusals can be tried on real files of every kind.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng::test {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
};

// The defaults give a two second clip, 16 frames at 8 per second, with a keyframe at least every 8
// frames. The size has to suit the pixel format: YUV420P halves both sides for its colour planes,
// so 64 by 48 carries 32 by 24 of colour. The fps must be above zero, as it divides the length of
// the audio.
struct ClipRecipe {
    AVCodecID codec = AV_CODEC_ID_H264;
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    const char* container = "mp4";  // a muxer's name
    int width = 64;
    int height = 48;
    int fps = 8;
    int frames = 16;
    int videoStreams = 1;
    int keyframeEvery = 8;
    bool withAudio = false;
    // Acts only when the container is exactly "mp4"; other muxers are not given the option.
    bool faststart = true;  // the index ahead of the frames
    // The preset and the quality are passed on for H.264 alone.
    const char* preset = "ultrafast";
    const char* quality = "16";  // x264's constant rate factor
    int bFrames = 0;
    // The colour of frame i; a painter, when set, fills the RGBA rows (top first) instead.
    std::function<Rgb8(int)> colour = [](int) { return Rgb8{128, 128, 128}; };
    // The rows are packed at width * 4 bytes, with no padding. The buffer is kept from frame to
    // frame, so pixels the painter leaves alone still show the frame before.
    std::function<void(int frame, uint8_t* rgba, int width, int height)> paint;
};

namespace detail {

// Owns the codec context but not the stream, which belongs to the output context. Freeing a null
// context does nothing, so an encoder that was never set up can be destroyed too. A copy would
// free the same context twice.
struct Encoder {
    AVCodecContext* ctx = nullptr;
    AVStream* stream = nullptr;
    ~Encoder() { avcodec_free_context(&ctx); }
};

// Hands one frame to the encoder, then writes whatever packets it has ready, which may be none or
// several. EAGAIN means it wants more input and EOF that it is empty; both count as success. A
// null frame starts the flush, after which the encoder takes no more frames.
inline bool drain(AVFormatContext* out, Encoder& e, AVFrame* frame, AVPacket* pkt) {
    if (avcodec_send_frame(e.ctx, frame) < 0) return false;
    for (;;) {
        int rc = avcodec_receive_packet(e.ctx, pkt);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
        if (rc < 0) return false;
        // Each picture lasts one frame, so the container's length covers the last one too.
        if (e.ctx->codec_type == AVMEDIA_TYPE_VIDEO) pkt->duration = 1;
        // The encoder counts in its own ticks, while the muxer may have chosen others when the
        // header was written. With 1/8 on one side and 1/16384 on the other, time 3 becomes 3 *
        // 2048 = 6144.
        av_packet_rescale_ts(pkt, e.ctx->time_base, e.stream->time_base);
        pkt->stream_index = e.stream->index;
        // The library queues packets and orders them by decoding time across the streams, which is
        // why the audio can be encoded after the pictures. It also takes over the packet's data,
        // leaving pkt blank for the next round.
        if (av_interleaved_write_frame(out, pkt) < 0) return false;
    }
}

}  // namespace detail

// Writes the clip; false (with the library's complaint in error) when a part of it cannot be made.
inline bool writeClip(const std::string& path, const ClipRecipe& recipe, std::string* error = nullptr) {
    auto failWith = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // This level holds for the whole process and is not put back afterwards.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, recipe.container, path.c_str()) < 0 || !out)
        return failWith("no such container");
    // Cleans up on every return from here on. It is declared ahead of the encoders, so it is
    // destroyed after them: the codec contexts go first, then the file is closed, then the streams
    // are freed with their context.
    struct Closer {
        AVFormatContext* out;
        ~Closer() {
            if (out->pb) avio_closep(&out->pb);
            avformat_free_context(out);
        }
    } closer{out};

    std::vector<detail::Encoder> videos(static_cast<size_t>(recipe.videoStreams));
    for (auto& v : videos) {
        const AVCodec* codec = avcodec_find_encoder(recipe.codec);
        if (!codec) return failWith("no encoder");
        v.stream = avformat_new_stream(out, nullptr);
        v.ctx = avcodec_alloc_context3(codec);
        v.ctx->width = recipe.width;
        v.ctx->height = recipe.height;
        v.ctx->pix_fmt = recipe.pixelFormat;
        // One tick is one frame, so a frame's number can serve directly as its time.
        v.ctx->time_base = {1, recipe.fps};
        v.ctx->framerate = {recipe.fps, 1};
        v.ctx->gop_size = recipe.keyframeEvery;
        v.ctx->max_b_frames = recipe.bFrames;
        v.ctx->thread_count = 1;
        // For x264 the crf set below takes over from this rate; it matters to the other codecs.
        v.ctx->bit_rate = 2'000'000;
        if (recipe.codec == AV_CODEC_ID_H264) {
            av_opt_set(v.ctx->priv_data, "preset", recipe.preset, 0);
            av_opt_set(v.ctx->priv_data, "crf", recipe.quality, 0);
        }
        // Containers such as mp4 keep the codec's headers once, in their own header, instead of in
        // the stream. The flag has to be set before the encoder is opened, because opening it is
        // what produces those headers.
        if (out->oformat->flags & AVFMT_GLOBALHEADER) v.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(v.ctx, codec, nullptr) < 0) return failWith("the encoder refused the settings");
        // Has to follow the opening, so that the headers made there are copied to the stream.
        avcodec_parameters_from_context(v.stream->codecpar, v.ctx);
        v.stream->time_base = v.ctx->time_base;
    }
    detail::Encoder audio;
    if (recipe.withAudio) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!codec) return failWith("no audio encoder");
        audio.stream = avformat_new_stream(out, nullptr);
        audio.ctx = avcodec_alloc_context3(codec);
        audio.ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
        audio.ctx->sample_rate = 44100;
        av_channel_layout_default(&audio.ctx->ch_layout, 1);
        audio.ctx->time_base = {1, 44100};
        audio.ctx->bit_rate = 64000;
        if (out->oformat->flags & AVFMT_GLOBALHEADER) audio.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(audio.ctx, codec, nullptr) < 0) return failWith("the audio encoder refused the settings");
        avcodec_parameters_from_context(audio.stream->codecpar, audio.ctx);
        audio.stream->time_base = audio.ctx->time_base;
    }
    // The file is opened only once the encoders have accepted their settings, so a refusal up to
    // here leaves a file already at that path untouched.
    if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return failWith("cannot write the file");
    AVDictionary* options = nullptr;
    if (recipe.faststart && std::string(recipe.container) == "mp4") av_dict_set(&options, "movflags", "+faststart", 0);
    int rc = avformat_write_header(out, &options);
    av_dict_free(&options);
    if (rc < 0) return failWith("the container refused the streams");

    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    frame->format = recipe.pixelFormat;
    frame->width = recipe.width;
    frame->height = recipe.height;
    av_frame_get_buffer(frame, 0);
    SwsContext* sws = sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_RGBA, recipe.width, recipe.height,
                                     recipe.pixelFormat, SWS_BILINEAR, nullptr, nullptr, nullptr);
    std::vector<uint8_t> rgba(static_cast<size_t>(recipe.width) * recipe.height * 4);
    // From here to the frees below, failures go through ok instead of returning: the packet, the
    // frame and the scaler have no owner that would release them.
    bool ok = sws != nullptr;
    for (int i = 0; ok && i < recipe.frames; ++i) {
        if (recipe.paint) {
            recipe.paint(i, rgba.data(), recipe.width, recipe.height);
        } else {
            const Rgb8 c = recipe.colour(i);
            for (size_t p = 0; p < rgba.size(); p += 4) {
                rgba[p] = c.r;
                rgba[p + 1] = c.g;
                rgba[p + 2] = c.b;
                rgba[p + 3] = 255;
            }
        }
        // The encoder may still hold the buffer of the picture before. In that case this gives the
        // frame a new one, so the queued picture is not painted over.
        av_frame_make_writable(frame);
        const uint8_t* src[1] = {rgba.data()};
        const int srcStride[1] = {recipe.width * 4};
        sws_scale(sws, src, srcStride, 0, recipe.height, frame->data, frame->linesize);
        frame->pts = i;
        for (auto& v : videos) ok = ok && detail::drain(out, v, frame, pkt);
    }
    // Encoders may hold pictures back; without this flush the last ones could be missing from the
    // file.
    for (auto& v : videos) ok = ok && detail::drain(out, v, nullptr, pkt);
    if (ok && recipe.withAudio) {
        // Silence as long as the pictures.
        AVFrame* a = av_frame_alloc();
        a->format = audio.ctx->sample_fmt;
        // The encoder sets its frame size on opening, so this cannot be filled in any earlier.
        a->nb_samples = audio.ctx->frame_size;
        av_channel_layout_copy(&a->ch_layout, &audio.ctx->ch_layout);
        av_frame_get_buffer(a, 0);
        // For 16 frames at 8 per second this is 16 * 44100 / 8 = 88200 samples. The loop writes
        // whole audio frames, so the sound may run past the pictures by less than one of them. The
        // cast keeps the product from overflowing an int in long clips.
        const int64_t total = static_cast<int64_t>(recipe.frames) * 44100 / recipe.fps;
        for (int64_t s = 0; ok && s < total; s += a->nb_samples) {
            av_frame_make_writable(a);
            // One channel of planar floats lies wholly in the first plane.
            std::fill_n(reinterpret_cast<float*>(a->data[0]), a->nb_samples, 0.f);
            a->pts = s;
            ok = detail::drain(out, audio, a, pkt);
        }
        ok = ok && detail::drain(out, audio, nullptr, pkt);
        av_frame_free(&a);
    }
    sws_freeContext(sws);
    av_frame_free(&frame);
    av_packet_free(&pkt);
    if (!ok) return failWith("encoding failed");
    // Writes out the packets still queued and, for mp4, the index without which the clip cannot be
    // read. The file is closed afterwards, by closer.
    if (av_write_trailer(out) < 0) return failWith("the container could not be finished");
    return true;
}

// Where frame `index` of the first video stream starts in the file, or -1.
inline int64_t frameOffset(const std::string& path, int index) {
    AVFormatContext* in = nullptr;
    // A failed open frees the context itself, so there is nothing to close here.
    if (avformat_open_input(&in, path.c_str(), nullptr, nullptr) < 0) return -1;
    int64_t pos = -1;
    const int stream = av_find_best_stream(in, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream >= 0)
        if (const AVIndexEntry* e = avformat_index_get_entry(in->streams[stream], index)) pos = e->pos;
    avformat_close_input(&in);
    return pos;
}

}  // namespace eng::test
