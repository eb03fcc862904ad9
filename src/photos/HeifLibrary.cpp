/*
 * Loads libheif at run time with dlopen and fills a HeifLibrary table of its function pointers;
 * get() does this once and hands every caller the same table or null.
 */
#include "photos/HeifLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

template<typename Function>
bool find(void *library, const char *name, Function &function)
{
    // dlsym gives a plain pointer, cast to the function type the field already has; a null result
    // stops the chain in open.
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const HeifLibrary *open()
{
    static HeifLibrary heif;
    // RTLD_NOW resolves the library's symbols at load, and RTLD_LOCAL keeps them out of the
    // libraries loaded after it.
    void *library = dlopen("libheif.so.1", RTLD_NOW | RTLD_LOCAL);
    const bool found = library && find(library, "heif_context_alloc", heif.contextAlloc)
                       && find(library, "heif_context_free", heif.contextFree)
                       && find(library, "heif_context_set_maximum_image_size_limit", heif.setMaximumImageSizeLimit)
                       && find(library, "heif_context_set_max_decoding_threads", heif.setMaxDecodingThreads)
                       && find(library, "heif_context_read_from_reader", heif.readFromReader)
                       && find(library, "heif_context_get_primary_image_handle", heif.primaryImageHandle)
                       && find(library, "heif_image_handle_get_width", heif.handleWidth)
                       && find(library, "heif_image_handle_get_height", heif.handleHeight)
                       && find(library, "heif_image_handle_release", heif.handleRelease)
                       && find(library, "heif_decoding_options_alloc", heif.optionsAlloc)
                       && find(library, "heif_decoding_options_free", heif.optionsFree)
                       && find(library, "heif_decode_image", heif.decodeImage)
                       && find(library, "heif_image_get_plane_readonly", heif.planeReadonly)
                       && find(library, "heif_image_get_width", heif.imageWidth)
                       && find(library, "heif_image_get_height", heif.imageHeight)
                       && find(library, "heif_image_release", heif.imageRelease);
    if (!found) {
        // dlerror explains only a failed dlopen; when a function is missing the fixed text is
        // printed instead.
        std::fprintf(stderr, "smoeltjes: HEIF-foto's niet te lezen: %s\n", library ? "libheif is onvolledig" : dlerror());
        return nullptr;
    }
    // Kept open for the rest of the process.
    return &heif;
}

} // namespace

const HeifLibrary *HeifLibrary::get()
{
    // A function-local static is initialised once even when several threads call, so open runs a
    // single time and a failure is never retried.
    static const HeifLibrary *const library = open();
    return library;
}
