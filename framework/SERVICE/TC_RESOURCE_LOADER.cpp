#include "framework/SERVICE/TC_RESOURCE_LOADER.h"

#include <pugixml.hpp>

#include <vector>

#include "framework/PLATFORM/TC_PLATFORM.h"
#include "framework/PRIMITIVES/TC_FONT.h"
#include "framework/PRIMITIVES/TC_RENDER.h"
#include "framework/CORE/TC_CALLBACK.h"
#include "framework/CORE/TC_ENGINE_ERROR.h"
#include "framework/SERVICE/TC_FILE_SYSTEM.h"
#include "framework/SERVICE/TC_GAME_SERVICE_ONE.h"
#include "framework/CORE/TC_LOG.h"
#include "framework/CORE/TC_STRINGS.h"
#include "framework/CORE/TC_XML_LIMITS.h"

namespace TVK {

namespace {

// XML resources (the font descriptions) are bounded like every other XML the game
// reads. A description of every glyph and kerning pair of a large font is a few
// hundred KB and three elements deep.
const TS_XML_LIMITS XML_RESOURCE_LIMITS{8 * 1024 * 1024, 8};

TC_FILE_SYSTEM* fileSystem() { return tcFILE_SYSTEM ? tcFILE_SYSTEM : fGetFileSystem(); }

void raiseEngineError(const std::string& text) {
    fSetEngineError(text);
    fCall(callbackEngineError);
}

// Frees a record's loaded bytes or document (an image's texture is the render
// device's).
void freeContent(TS_RESOURCE& resource) {
    if (resource.kind == TS_RESOURCE::XML_DOCUMENT) {
        delete static_cast<pugi::xml_document*>(resource.data);
        resource.data = nullptr;
    } else if (resource.kind != TS_RESOURCE::IMAGE) {
        TC_FILE_SYSTEM::fFreeContent(resource);
    }
    resource.data = nullptr;
    resource.ready = false;
    resource.kind = TS_RESOURCE::NOTHING;
}

// Fonts fetch their later pages from whichever loader is current when a glyph
// on them is first drawn.
const bool fontPagesFromLoader = [] {
    TC_FONT::pageImageSource = [](const std::string& name, TC_TEXTURE*& image) {
        if (!tcRESOURCE_LOADER) return false;
        image = tcRESOURCE_LOADER->fGetImage(name);
        return true;
    };
    return true;
}();

}  // namespace

TC_RESOURCE_LOADER::~TC_RESOURCE_LOADER() {
    for (auto& [file, resource] : mainRepository) freeContent(resource);
    for (auto& pack : packs)
        for (auto& [file, resource] : pack.resources) freeContent(resource);
    for (TS_RESOURCE& resource : retired) freeContent(resource);
}

TC_TEXTURE* TC_RESOURCE_LOADER::fDefaultTexture() {
    if (tcRENDER) return tcRENDER->fDefaultTexture();
    // Only reachable before the render device exists; callers still get something
    // they can hold and draw.
    static TC_TEXTURE* standIn = [] {
        auto* texture = new TC_TEXTURE;
        texture->width = texture->height = 16;
        texture->caption = "default";
        return texture;
    }();
    return standIn;
}

TS_PACK* TC_RESOURCE_LOADER::fPack(const std::string& name) {
    for (auto& pack : packs)
        if (pack.name == name) return &pack;
    return nullptr;
}

int32_t TC_RESOURCE_LOADER::fLoadPack(const std::string& requested) {
    std::string name = fNormalizePath(requested);
    std::vector<std::string> files;
    if (name.empty()) {
        TC_FILE_SYSTEM::fList(fileSystem()->resourcesFolder, files, false, "*");
        if (files.empty()) {
            fLog("Main repository is empty");
            return -1;
        }
        // A second load starts the main repository over: its records come back
        // unloaded, so their files are read again on the next demand.
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            TS_RESOURCE& record = mainRepository[*file];
            if (record.data) retired.push_back(record);
            record = TS_RESOURCE(*file);
        }
        return 1;
    }

    TC_FILE_SYSTEM::fList(fileSystem()->resourcesFolder + name, files, false, "*");
    if (files.empty()) return -1;
    if (fPack(name)) {
        fLog("Pack exist");
        return -110;
    }
    packs.push_back(TS_PACK{name, {}});
    TS_PACK& pack = packs.back();
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        TS_RESOURCE resource(*file);
        resource.path = name;
        pack.resources[*file] = resource;
    }
    fLog("Pack " + name + " has " + std::to_string(pack.resources.size()) + " elems. ");
    return 1;
}

TS_RESOURCE* TC_RESOURCE_LOADER::fWholeNameLookup(const std::string& name) {
    auto found = mainRepository.find(name);
    if (found != mainRepository.end()) return &found->second;
    for (auto& pack : packs) {
        auto inPack = pack.resources.find(name);
        if (inPack != pack.resources.end()) return &inPack->second;
    }
    fPlatform()->fMessageBox(name, "No resource");
    return nullptr;
}

TS_RESOURCE* TC_RESOURCE_LOADER::fFindResource(const std::string& name) {
    int blanks = fCountBlanks(name);
    lastFound = nullptr;
    if (blanks == 0) {
        lastFound = fWholeNameLookup(name);
        if (!lastFound) fLog("Resource error");
    } else if (blanks == 1) {
        auto parts = fSplit(name, ' ');
        std::string packName = parts.size() > 0 ? parts[0] : "";
        std::string fileName = parts.size() > 1 ? parts[1] : "";
        if (TS_PACK* pack = fPack(packName)) {
            auto found = pack->resources.find(fileName);
            if (found != pack->resources.end()) lastFound = &found->second;
        } else {
            fLog("No pack named " + packName + "!");
            lastFound = fWholeNameLookup(name);
        }
    } else {
        fLog("WTF resource name " + name);
    }
    return lastFound;
}

TC_TEXTURE* TC_RESOURCE_LOADER::fGetImage(const std::string& name) {
    TC_TEXTURE* result = fDefaultTexture();
    int blanks = fCountBlanks(name);
    TS_RESOURCE* resource = nullptr;
    if (blanks == 0) {
        resource = fWholeNameLookup(name);
    } else if (blanks == 1) {
        auto parts = fSplit(name, ' ');
        std::string packName = parts.size() > 0 ? parts[0] : "";
        std::string fileName = parts.size() > 1 ? parts[1] : "";
        TS_PACK* pack = fPack(packName);
        if (!pack) return result;
        auto found = pack->resources.find(fileName);
        if (found == pack->resources.end()) {
            fLog("slt size " + std::to_string(parts.size()));
            fLog("in " + packName + " not find " + fileName);
            fPlatform()->fMessageBox(fileName, "Not find");
            return result;
        }
        resource = &found->second;
    } else {
        return result;
    }
    lastFound = resource;
    if (!resource) return result;

    if (resource->ready) {
        if (resource->kind == TS_RESOURCE::IMAGE) {
            resource->subscribers += 1;
            return static_cast<TC_TEXTURE*>(resource->data);
        }
        // Reading it again would overwrite the document or bytes others still use.
        fLog("Resource " + name + " is loaded as another kind, not as an image");
        return result;
    }

    TC_TEXTURE* texture = nullptr;
    if (createTexture || !tcRENDER) {
        if (fileSystem()->fReadResource(*resource) != 1) {
            fLog("Cant read image " + name);
            return result;
        }
        if (createTexture) texture = createTexture(resource->data, resource->size, "unnamed");
        TC_FILE_SYSTEM::fFreeContent(*resource);
    } else {
        // The device reads the file's header now and the rest when the image is
        // first drawn: an image asked for but not yet shown holds no bytes.
        std::string file;
        if (fileSystem()->fResourceFile(*resource, file) != 1) {
            fLog("Cant read image " + name);
            return result;
        }
        texture = tcRENDER->fCreateTextureFromFile(file, "unnamed");
    }
    if (!texture || texture == fDefaultTexture()) {
        // The default texture belongs to the render device; recording it as this
        // resource's image would let releases of unrelated placeholders land here.
        resource->kind = TS_RESOURCE::NOTHING;
        fLog("Cant create texture " + name);
        return result;
    }
    resource->data = texture;
    resource->kind = TS_RESOURCE::IMAGE;
    resource->ready = true;
    imagesLoaded += 1;
    resource->subscribers += 1;
    return texture;
}

pugi::xml_document* TC_RESOURCE_LOADER::fLoadXmlDocument(const std::string& name) {
    TS_RESOURCE* resource = fFindResource(name);
    if (!resource) {
        fLog("Resource not found " + name);
        fPlatform()->fMessageBox(name, "Resource not found ");
        return nullptr;
    }
    if (resource->ready) {
        if (resource->kind == TS_RESOURCE::XML_DOCUMENT) {
            resource->subscribers += 1;
            return static_cast<pugi::xml_document*>(resource->data);
        }
        fLog("Resource " + name + " is loaded as another kind, not as an XML document");
        return nullptr;
    }
    if (fileSystem()->fReadResource(*resource, XML_RESOURCE_LIMITS.maxBytes) != 1) {
        fLog("Cant load content " + name);
        fPlatform()->fMessageBox(name, "Cant load content ");
        return nullptr;
    }
    auto* document = new pugi::xml_document;
    // The read adds a terminating 0 to the bytes; it is not part of the text.
    size_t length = resource->size > 0 ? size_t(resource->size - 1) : 0;
    pugi::xml_parse_result parsed = document->load_buffer(resource->data, length);
    if (!parsed) fLog("XML error in " + name + ": " + parsed.description());
    if (fXmlDepth(*document) > XML_RESOURCE_LIMITS.maxDepth) {
        fLog("XML resource " + name + " is nested deeper than " + std::to_string(XML_RESOURCE_LIMITS.maxDepth) +
             " elements; it is read as empty");
        document->reset();
    }
    TC_FILE_SYSTEM::fFreeContent(*resource);
    resource->data = document;
    resource->kind = TS_RESOURCE::XML_DOCUMENT;
    resource->ready = true;
    resource->subscribers += 1;
    return document;
}

int32_t TC_RESOURCE_LOADER::fReleaseXmlDocument(pugi::xml_document* document) {
    if (!document) return 0;
    TS_RESOURCE* resource = nullptr;
    for (auto& [file, record] : mainRepository)
        if (record.data == document) resource = &record;
    for (auto& pack : packs)
        for (auto& [file, record] : pack.resources)
            if (record.data == document) resource = &record;
    if (!resource || resource->kind != TS_RESOURCE::XML_DOCUMENT) {
        fLog("Resource error in fReleaseXmlDocument");
        return 0;
    }
    resource->subscribers -= 1;
    if (resource->subscribers <= 0) {
        resource->subscribers = 0;
        freeContent(*resource);
        fLog("Fully unscribe " + resource->name);
    }
    return 1;
}

int32_t TC_RESOURCE_LOADER::fLoadByteBuffer(const std::string& name) {
    TS_RESOURCE* resource = fFindResource(name);
    if (!resource) {
        fLog("No resource " + name);
        raiseEngineError("No resource ");
        return -1;
    }
    if (resource->ready) {
        if (resource->kind == TS_RESOURCE::BYTE_BUFFER) return -117;
        raiseEngineError("TC_RESOURCE_LOADER::fLoadByteBuffer error resource");
        return -118;
    }
    if (fileSystem()->fReadResource(*resource) != 1) {
        fLog("Cant load res " + name);
        raiseEngineError("Cant load res ");
        return -1;
    }
    resource->kind = TS_RESOURCE::BYTE_BUFFER;
    resource->ready = true;
    resource->subscribers += 1;
    return 1;
}

TS_RESOURCE* TC_RESOURCE_LOADER::fFindByTexture(TC_TEXTURE* texture) {
    // Unloaded records have no data; a null texture must not match them.
    if (!texture) return nullptr;
    for (auto& [file, resource] : mainRepository)
        if (resource.data == texture) return &resource;
    for (auto& pack : packs)
        for (auto& [file, resource] : pack.resources)
            if (resource.data == texture) return &resource;
    return nullptr;
}

int32_t TC_RESOURCE_LOADER::fUnscribeImage(TC_TEXTURE* texture) {
    TS_RESOURCE* resource = fFindByTexture(texture);
    if (!resource) {
        fLog("Resource error in fUnscribeImage");
        return 0;
    }
    resource->subscribers -= 1;
    if (resource->subscribers <= 0) {
        imagesReleased += 1;
        fLog("Fully unscribe " + resource->name);
        // Its last holder let go: unless someone takes it up again before the
        // next frame (a scene often leaves before its successor asks for the same
        // picture), its pixels are let go (fLetGoOfUnheldImages).
        if (resource->subscribers == 0) unheld.push_back({resource, texture});
    }
    return 1;
}

int32_t TC_RESOURCE_LOADER::fLetGoOfUnheldImages() {
    int32_t letGo = 0;
    for (const auto& [resource, texture] : unheld) {
        // Held again, or no longer this image: nothing to do.
        if (resource->kind != TS_RESOURCE::IMAGE || resource->data != texture || resource->subscribers != 0) continue;
        if (tcRENDER && tcRENDER->fReleaseTexturePixels(texture)) ++letGo;
    }
    unheld.clear();
    return letGo;
}

void fTextureReleasedHandler(void* argument) {
    if (!tcRESOURCE_LOADER) return;
    auto* texture = static_cast<TC_TEXTURE*>(argument);
    TS_RESOURCE* resource = tcRESOURCE_LOADER->fFindByTexture(texture);
    if (!resource || resource->kind != TS_RESOURCE::IMAGE) return;
    tcRESOURCE_LOADER->fUnscribeImage(texture);
    fLog("texture unscribed");
}

}  // namespace TVK
