/*
 * Gives 8-bit palettised AVI video an opaque palette by hooking into GStreamer for the whole
 * process. An emission hook on pad-added waits for source pads of avidemux, finds the local file
 * the pipeline reads and takes the matching stream's palette from its AVI header. An accepted pad
 * gets a probe with a Stream of its own: caps events tell it the frame size, and buffers of a
 * fitting size then leave with the palette behind the pixels. Until such caps have passed, the
 * frame size is zero and buffers go through unchanged.
 */
#include "media/PalettedVideo.h"

#include "media/AviHeader.h"

#include <cstdlib>
#include <cstring>
#include <gst/gst.h>
#include <mutex>

namespace platform {

namespace {
constexpr gsize PaletteBytes = gsize{256} * 4;

// What one video pad of an AVI reader carries, learnt from its caps.
struct Stream {
    gsize frameBytes = 0; // rows padded to four bytes; none until the caps say RGB8P
    GstBuffer* palette = nullptr; // opaque, 256 entries

    ~Stream()
    {
        if (palette)
            gst_buffer_unref(palette);
    }
};

// The reader keeps the palette to itself; it is read from the file's own header.
GstBuffer* opaquePalette(const AviStream& stream)
{
    // Entries past the end of a shorter palette stay zero. A file entry of 0x00112233 becomes
    // 0xff112233.
    guint32 entries[256] = {};
    for (size_t i = 0; i < stream.palette.size() && i < 256; ++i)
        entries[i] = stream.palette[i] | 0xff000000u; // blue, green, red; alpha on top
    return gst_buffer_new_memdup(entries, PaletteBytes);
}

void learnCaps(Stream& s, GstCaps* caps)
{
    // Cleared first, so that every early return below leaves the probe passing buffers through
    // untouched, also when the caps change in mid-stream.
    s.frameBytes = 0;
    const GstStructure* st = caps ? gst_caps_get_structure(caps, 0) : nullptr;
    if (!st || !gst_structure_has_name(st, "video/x-raw"))
        return;
    const gchar* format = gst_structure_get_string(st, "format");
    int width = 0, height = 0;
    if (!format || std::strcmp(format, "RGB8P") != 0 || !gst_structure_get_int(st, "width", &width)
        || !gst_structure_get_int(st, "height", &height) || width <= 0 || height == 0)
        return;
    // In 64 bits: the sizes are the file's, and INT_MAX + 3 or -INT_MIN do not fit an int.
    const auto rows = gsize(height < 0 ? -gint64(height) : gint64(height));
    // A width of 5 pads to 8 bytes, so 3 rows make 24; a height of -3 gives the same.
    s.frameBytes = ((gsize(width) + 3) & ~gsize(3)) * rows;
}

// The local file the pipeline holding `element` reads, empty when it reads none.
std::string sourceFile(GstElement* element)
{
    GstObject* top = GST_OBJECT(gst_object_ref(element));
    // gst_object_get_parent returns a new reference, so the child's is dropped at each step and
    // exactly one, on the outermost object, is left to release at the end.
    while (GstObject* parent = gst_object_get_parent(top)) {
        gst_object_unref(top);
        top = parent;
    }
    std::string path;
    if (GST_IS_BIN(top)) {
        GstIterator* it = gst_bin_iterate_recurse(GST_BIN(top));
        GValue item = G_VALUE_INIT;
        while (path.empty() && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
            auto* e = static_cast<GstElement*>(g_value_get_object(&item));
            if (GST_IS_URI_HANDLER(e)
                && gst_uri_handler_get_uri_type(GST_URI_HANDLER(e)) == GST_URI_SRC) {
                if (gchar* uri = gst_uri_handler_get_uri(GST_URI_HANDLER(e))) {
                    // Null for a URI that names no local file; the search then goes on with the
                    // next element.
                    if (gchar* file = g_filename_from_uri(uri, nullptr, nullptr)) {
                        path = file;
                        g_free(file);
                    }
                    g_free(uri);
                }
            }
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(it);
    }
    gst_object_unref(top);
    return path;
}

GstPadProbeReturn probe(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto& s = *static_cast<Stream*>(data);
    if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent* e = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(e) == GST_EVENT_CAPS) {
            GstCaps* caps = nullptr;
            gst_event_parse_caps(e, &caps);
            learnCaps(s, caps);
        }
        return GST_PAD_PROBE_OK;
    }
    if (!s.frameBytes || !(info->type & GST_PAD_PROBE_TYPE_BUFFER))
        return GST_PAD_PROBE_OK;
    GstBuffer* buf = GST_PAD_PROBE_INFO_BUFFER(info);
    const gsize size = gst_buffer_get_size(buf);
    // A frame alone (top-down rows), or a frame with the reader's transparent palette.
    if (size != s.frameBytes && size != s.frameBytes + PaletteBytes)
        return GST_PAD_PROBE_OK;
    // Resizing needs a buffer nobody else shares. This call takes over the old reference and may
    // return a different buffer, which is why the result is stored back into the probe info.
    buf = gst_buffer_make_writable(buf);
    // Cuts off the reader's palette if there is one: for a 24-byte frame, sizes 24 and 1048 both
    // come down to 24, and both end at 1048 once the palette is appended.
    gst_buffer_resize(buf, 0, gssize(s.frameBytes));
    // The append consumes the memory reference obtained here, so the Stream's own palette buffer
    // stays valid for the next frame.
    gst_buffer_append_memory(buf, gst_buffer_get_all_memory(s.palette));
    GST_PAD_PROBE_INFO_DATA(info) = buf;
    return GST_PAD_PROBE_OK;
}

gboolean padAdded(GSignalInvocationHint*, guint count, const GValue* params, gpointer)
{
    // The parameters are the emitting element, then the new pad. Returning FALSE on any path would
    // remove the hook for the whole process.
    if (count < 2)
        return TRUE;
    auto* element = static_cast<GstElement*>(g_value_get_object(&params[0]));
    auto* pad = static_cast<GstPad*>(g_value_get_object(&params[1]));
    GstElementFactory* factory = element ? gst_element_get_factory(element) : nullptr;
    if (!factory || !pad || GST_PAD_DIRECTION(pad) != GST_PAD_SRC
        || std::strcmp(gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory)), "avidemux") != 0)
        return TRUE;
    // The reader numbers its picture streams video_0, video_1, ...
    gchar* name = gst_pad_get_name(pad);
    const bool video = g_str_has_prefix(name, "video_");
    const long n = video ? std::strtol(name + 6, nullptr, 10) : -1;
    g_free(name);
    if (!video)
        return TRUE;
    const std::string file = sourceFile(element);
    if (file.empty())
        return TRUE;
    const AviHeader header = readAviHeader(file);
    const AviStream* picture = nullptr;
    long seen = 0;
    // The && counts video streams only: with audio, video, video in the file, video_1 picks the
    // third stream. A number beyond the last one leaves picture null.
    for (const AviStream& st : header.streams)
        if (st.type == "vids" && seen++ == n)
            picture = &st;
    if (!picture || picture->bitCount != 8 || picture->format != 0 || picture->palette.empty())
        return TRUE;
    auto* stream = new Stream;
    stream->palette = opaquePalette(*picture);
    // The probe owns the Stream from here on; the notify deletes it when the probe is removed or
    // its pad is destroyed.
    gst_pad_add_probe(pad,
        GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM), probe,
        stream, [](gpointer d) { delete static_cast<Stream*>(d); });
    return TRUE; // stay for the next reader
}
} // namespace

void mendPalettedVideo()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!gst_init_check(nullptr, nullptr, nullptr))
            return;
        // The signal is registered when the element class is initialised, so the class is
        // referenced before the lookup.
        gpointer klass = g_type_class_ref(GST_TYPE_ELEMENT);
        const guint signal = g_signal_lookup("pad-added", GST_TYPE_ELEMENT);
        if (signal)
            g_signal_add_emission_hook(signal, 0, padAdded, nullptr, nullptr);
        g_type_class_unref(klass);
    });
}

} // namespace platform
