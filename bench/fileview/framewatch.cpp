// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// framewatch: what the screen shows of a file view, frame by frame, read back from the X server.
//
//   framewatch WINDOW MILLISECONDS [X Y WIDTH HEIGHT]
//
// The view is the rectangle given (in the window), or is found in the window's first frame, shown
// empty: the widest run of white on the window's middle line, as high as the white goes at its centre. Then
// the view is read with GetImage as fast as the server answers, for the given time. A frame shows rows when
// more than kInk pixels of the view's upper half (where its first rows are, clear of the scroll bar that
// comes with many) are not white. Every frame is compared with the one before over the whole view (the scroll
// bar included, which changes as rows come). Prints "ready X Y WIDTH HEIGHT" (the view in the window) once it
// reads, then at the end one line:
//   frames N start_us T first_rows_us T blanks B blank_frames F longest_blank_us L last_change_us C
// with times in microseconds since the epoch (comparable with bash's EPOCHREALTIME; -1: never). A
// blank is a return to no rows after rows were shown, counted once however many frames it lasts.
// Exit 2 on a usage or X error.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kInk = 40;

long long realtimeUs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

bool white(const unsigned char* p) {
    return p[0] == 0xff && p[1] == 0xff && p[2] == 0xff;
}

struct View {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

View findView(xcb_connection_t* c, xcb_window_t window) {
    View view;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry)
        return view;
    const int w = geometry->width;
    const int h = geometry->height;
    std::free(geometry);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, uint16_t(w), uint16_t(h), ~0U), nullptr);
    if (!image)
        return view;
    const unsigned char* data = xcb_get_image_data(image);
    const int stride = xcb_get_image_data_length(image) / h;
    const auto at = [&](int px, int py) { return data + py * stride + px * 4; };
    for (int px = 0, run = 0; px < w; ++px) {
        run = white(at(px, h / 2)) ? run + 1 : 0;
        if (run > view.width) {
            view.width = run;
            view.x = px - run + 1;
        }
    }
    const int centre = view.x + view.width / 2;
    int top = h / 2;
    int bottom = h / 2;
    while (top > 0 && white(at(centre, top - 1)))
        --top;
    while (bottom + 1 < h && white(at(centre, bottom + 1)))
        ++bottom;
    view.y = top;
    view.height = bottom - top + 1;
    std::free(image);
    return view;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 7) {
        std::fputs("usage: framewatch WINDOW MILLISECONDS [X Y WIDTH HEIGHT]\n", stderr);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const long long duration = std::atoll(argv[2]) * 1000;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) || duration <= 0) {
        std::fputs("framewatch: no X connection, or no time\n", stderr);
        return 2;
    }
    const View view =
        argc == 7 ? View{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])}
                  : findView(c, window);
    if (view.width < 20 || view.height < 8) {
        std::fputs("framewatch: no empty view found in the window\n", stderr);
        return 2;
    }
    const int x = view.x;
    const int y = view.y;
    const int width = view.width;
    const int height = view.height;
    const int rowsHeight = height / 2;
    std::vector<unsigned char> last;
    long long frames = 0;
    long long firstRows = -1;
    long long lastChange = -1;
    long long blanks = 0;
    long long blankFrames = 0;
    long long longestBlank = 0;
    long long blankSince = -1;
    const long long start = realtimeUs();
    while (realtimeUs() - start < duration) {
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                                              static_cast<int16_t>(y), static_cast<uint16_t>(width),
                                              static_cast<uint16_t>(height), ~0U),
                                nullptr);
        const long long now = realtimeUs();
        if (!image) {
            std::fputs("framewatch: the window cannot be read\n", stderr);
            return 2;
        }
        const unsigned char* data = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        const int stride = length / height;
        int ink = 0;
        for (int row = 0; row < rowsHeight; ++row) {
            for (int col = 0; col < width; ++col) {
                const unsigned char* p = data + row * stride + col * 4;
                ink += white(p) ? 0 : 1;
            }
        }
        if (frames == 0) {
            std::printf("ready %d %d %d %d\n", x, y, width, height);
            std::fflush(stdout);
        } else if (last.size() != size_t(length) || std::memcmp(last.data(), data, size_t(length)) != 0) {
            lastChange = now;
        }
        last.assign(data, data + length);
        std::free(image);
        ++frames;
        const bool rows = ink > kInk;
        if (rows && firstRows < 0)
            firstRows = now;
        if (firstRows >= 0 && !rows) {
            ++blankFrames;
            if (blankSince < 0) {
                blankSince = now;
                ++blanks;
            }
        } else if (rows && blankSince >= 0) {
            longestBlank = std::max(longestBlank, now - blankSince);
            blankSince = -1;
        }
    }
    std::printf(
        "frames %lld start_us %lld first_rows_us %lld blanks %lld blank_frames %lld longest_blank_us %lld "
        "last_change_us %lld\n",
        frames, start, firstRows, blanks, blankFrames, longestBlank, lastChange);
    xcb_disconnect(c);
    return 0;
}
