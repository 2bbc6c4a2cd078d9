/*
 * Grabs the root window of an X display and unpacks it to one 32-bit value a pixel. The
 * constructor opens the display, fixes the size and tries to set up a shared image. The pointer to
 * that image stays null when the extension, the image or the segment cannot be had, and it alone
 * decides which path Grab() takes and what the destructor has to undo. Both paths end in
 * CopyPixels().
 */
#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <cstring>
#include <stdexcept>
#include <sys/ipc.h>
#include <sys/shm.h>

struct ScreenGrab::State
{
    Display* display = nullptr;
    Window root = 0;
    int width = 0;
    int height = 0;
    XImage* shared = nullptr;
    XShmSegmentInfo segment{};
};

namespace
{

// Copies an image of 32 bits a pixel into `pixels`; the byte above the colour is padding.
void CopyPixels(const XImage& image, int width, int height, std::vector<std::uint32_t>& pixels)
{
    if (image.bits_per_pixel != 32)
        throw std::runtime_error("the screen is not 32 bits a pixel");
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        // Rows are found by bytes_per_line, as the image may pad them; the output rows are packed
        // at `width` pixels each.
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.data + static_cast<long>(y) * image.bytes_per_line);
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x)
            out[x] = row[x] & 0xffffffu;
    }
}

} // namespace

ScreenGrab::ScreenGrab() : state_(std::make_unique<State>())
{
    State& s = *state_;
    s.display = XOpenDisplay(nullptr);
    if (!s.display)
        throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    s.root = DefaultRootWindow(s.display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(s.display, s.root, &attributes);
    s.width = attributes.width;
    s.height = attributes.height;
    if (!XShmQueryExtension(s.display))
        return;
    s.shared = XShmCreateImage(s.display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                               nullptr, &s.segment, static_cast<unsigned>(s.width), static_cast<unsigned>(s.height));
    if (!s.shared)
        return;
    s.segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(s.shared->bytes_per_line) * static_cast<std::size_t>(s.height),
                             IPC_CREAT | 0600);
    // shmat reports failure as -1, not null, so a failed shmget is given the same value and one
    // test covers both.
    void* memory = s.segment.shmid >= 0 ? shmat(s.segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (memory == reinterpret_cast<void*>(-1))
    {
        XDestroyImage(s.shared);
        s.shared = nullptr;
        return;
    }
    s.segment.shmaddr = s.shared->data = static_cast<char*>(memory);
    s.segment.readOnly = False;
    XShmAttach(s.display, &s.segment);
    // XShmAttach only queues a request; waiting here lets the server attach before the segment is
    // marked for removal.
    XSync(s.display, False);
    // Marked for removal now: the segment goes when both sides let go, however this program ends.
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
}

ScreenGrab::~ScreenGrab()
{
    State& s = *state_;
    if (s.shared)
    {
        // The server lets go first, then the image header is freed, and the memory is unmapped
        // last: XDestroyImage does not free the data of a shared image.
        XShmDetach(s.display, &s.segment);
        XDestroyImage(s.shared);
        shmdt(s.segment.shmaddr);
    }
    XCloseDisplay(s.display);
}

int ScreenGrab::Width() const
{
    return state_->width;
}

int ScreenGrab::Height() const
{
    return state_->height;
}

void ScreenGrab::Grab(std::vector<std::uint32_t>& pixels)
{
    State& s = *state_;
    if (s.shared)
    {
        if (!XShmGetImage(s.display, s.root, s.shared, 0, 0, AllPlanes))
            throw std::runtime_error("XShmGetImage failed");
        CopyPixels(*s.shared, s.width, s.height, pixels);
        return;
    }
    // Without shared memory each call gets a newly allocated image, sent whole over the
    // connection.
    XImage* image = XGetImage(s.display, s.root, 0, 0, static_cast<unsigned>(s.width), static_cast<unsigned>(s.height),
                              AllPlanes, ZPixmap);
    if (!image)
        throw std::runtime_error("XGetImage failed");
    CopyPixels(*image, s.width, s.height, pixels);
    XDestroyImage(image);
}
