#pragma once
// Named resources in packs (folders below Resources), loaded on first demand.
//
// A pack is a folder below Resources named by its relative path ("interface/shop");
// a resource in it is named by the pack name, one blank and the file name
// ("interface/shop button_place.png"). Files lying directly in Resources form the
// main repository, loaded as the pack with the empty name. Loading a pack only
// lists its files; bytes are read when the game first asks for a resource as an
// XML document or a byte buffer. An image asked for has only its file's header
// read (for its size); the render device reads the rest when the image is first
// drawn. Loaded content lives as long as the loader: whatever was handed out stays
// valid until the loader is deleted.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/SERVICE/TS_RESOURCE.h"

namespace pugi {
class xml_document;
}

namespace TVK {

struct TC_TEXTURE;

// One loaded pack: its name and its files, ordered by byte-wise comparison.
struct TS_PACK {
    std::string name;
    std::map<std::string, TS_RESOURCE> resources;
};

// Makes a texture from an image file's bytes. The loader asks the render device
// unless a test puts its own maker here.
using TF_CREATE_TEXTURE = TC_TEXTURE* (*)(const void* bytes, int32_t size, const std::string& caption);

class TC_RESOURCE_LOADER {
public:
    TC_RESOURCE_LOADER() = default;
    // Frees the bytes and XML documents it loaded. Images are the render device's
    // textures and stay with it.
    ~TC_RESOURCE_LOADER();
    TC_RESOURCE_LOADER(const TC_RESOURCE_LOADER&) = delete;
    TC_RESOURCE_LOADER& operator=(const TC_RESOURCE_LOADER&) = delete;

    // -1 missing or empty, -110 already loaded, 1 loaded. "" loads the main repository.
    int32_t fLoadPack(const std::string& name);
    // The resource of that name, or null (logged, and a "No resource" box for a
    // whole name found nowhere).
    TS_RESOURCE* fFindResource(const std::string& name);
    // Never null: the render device's default texture stands in for anything missing.
    // Every texture handed out counts one subscriber.
    TC_TEXTURE* fGetImage(const std::string& name);
    // Null when missing or unreadable; one subscriber per call.
    pugi::xml_document* fLoadXmlDocument(const std::string& name);
    // One subscriber less for that document. When none is left the document is
    // freed and its record is unloaded again (a later fLoadXmlDocument reads the
    // file afresh), for documents that are read once into something else, such as
    // font descriptions. 1 done, 0 when no record holds that document.
    int32_t fReleaseXmlDocument(pugi::xml_document* document);
    // 1 loaded now, -117 already loaded as a byte buffer, -118 loaded as something
    // else, -1 missing or unreadable. The bytes are then the resource's data and size.
    int32_t fLoadByteBuffer(const std::string& name);
    // One subscriber less for the image holding that texture; 0 when no resource holds
    // it. When the last one goes, the image is noted for fLetGoOfUnheldImages.
    int32_t fUnscribeImage(TC_TEXTURE* texture);
    // The images whose last subscriber went since the last call, and which nobody
    // has asked for again since: the render device lets go of their pixels until
    // they are drawn again (their textures stay what the records hand out). The
    // engine calls it after each update, before drawing. How many were let go.
    int32_t fLetGoOfUnheldImages();
    // The resource whose data is that texture, or null.
    TS_RESOURCE* fFindByTexture(TC_TEXTURE* texture);

    std::map<std::string, TS_RESOURCE> mainRepository;
    std::list<TS_PACK> packs;
    TS_RESOURCE* lastFound = nullptr;
    int32_t imagesLoaded = 0;
    int32_t imagesReleased = 0;

    TF_CREATE_TEXTURE createTexture = nullptr;

private:
    // Records of the main repository replaced by a second load whose content was
    // loaded: someone may still use it, so it is freed with the loader.
    std::vector<TS_RESOURCE> retired;
    // Images whose last subscriber went, with the texture they held then.
    std::vector<std::pair<TS_RESOURCE*, TC_TEXTURE*>> unheld;

    TS_PACK* fPack(const std::string& name);
    TS_RESOURCE* fWholeNameLookup(const std::string& name);
    TC_TEXTURE* fDefaultTexture();
};

// Handler of the engine's texture-released event (argument: the TC_TEXTURE*): a
// texture the loader knows as an image loses one subscriber; others are ignored.
void fTextureReleasedHandler(void* texture);

}  // namespace TVK
