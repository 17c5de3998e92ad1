// Bounded XML reading: a file up to the size limit is read whole (however many
// steps that takes), one byte more is refused, and nesting is bounded.
#include <gtest/gtest.h>

#include <string>

#include "framework/CORE/TC_XML_LIMITS.h"
#include "test_support.h"

using namespace TVK;
using test_support::fWriteFile;

namespace {
// A document of exactly size bytes whose last element sits at the very end, so a
// read that dropped any part of the file would lose it or fail to parse.
std::string documentOfSize(size_t size) {
    const std::string head = "<r>", tail = "<e v=\"tail\"/></r>";
    return head + std::string(size - head.size() - tail.size(), ' ') + tail;
}

std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}
}  // namespace

TEST(XmlLimits, FilesAreReadWholeUpToTheLimitAndRefusedBeyondIt) {
    struct CASE {
        const char* what;
        size_t maxBytes;
        int32_t maxDepth;
        std::string content;
        XML_READ expected;
        const char* reason;  // for refused files
    };
    const size_t large = 200000;  // several read steps
    const CASE cases[] = {
        {"small, with a small limit", 40, 4, documentOfSize(40), XML_LOADED, ""},
        {"one byte over a small limit", 40, 4, documentOfSize(41), XML_UNREADABLE, "larger than 40 bytes"},
        {"exactly one read step", large, 4, documentOfSize(64 * 1024), XML_LOADED, ""},
        {"one byte past a read step", large, 4, documentOfSize(64 * 1024 + 1), XML_LOADED, ""},
        {"exactly at a large limit", large, 4, documentOfSize(large), XML_LOADED, ""},
        {"one byte over a large limit", large, 4, documentOfSize(large + 1), XML_UNREADABLE, "larger than 200000 bytes"},
        {"far over a large limit", large, 4, documentOfSize(3 * large), XML_UNREADABLE, "larger than 200000 bytes"},
        {"empty", large, 4, "", XML_UNREADABLE, "No document element found"},
        {"nested to the limit", large, 4, nested(4), XML_LOADED, ""},
        {"nested one deeper", large, 4, nested(5), XML_UNREADABLE, "nested deeper than 4 elements"},
    };
    test_support::TEMP_FOLDER temp;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = temp.fString() + "/file.xml";
        fWriteFile(path, c.content);
        pugi::xml_document document;
        document.load_string("<old/>");
        std::string reason;
        ASSERT_EQ(fLoadXmlFile(document, path, {c.maxBytes, c.maxDepth}, &reason), c.expected) << reason;
        if (c.expected == XML_LOADED) {
            if (c.content.rfind("<r>", 0) == 0) {
                EXPECT_STREQ(document.child("r").child("e").attribute("v").value(), "tail");
            }
        } else {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
            EXPECT_FALSE(document.first_child()) << "a refused file leaves the document empty";
        }
    }

    pugi::xml_document document;
    std::string reason;
    EXPECT_EQ(fLoadXmlFile(document, temp.fString() + "/none.xml", {large, 4}, &reason), XML_MISSING);
    EXPECT_EQ(reason, "missing");
}
