/*
 * Turns a layout file or text into a node tree and keeps the timeline manager of the last
 * successful read. A file read loads the text, the text is parsed into a document, and a
 * LayoutBuilder makes the nodes from it. Each sub-layout gets a nested reader with the same
 * library, root path and owner, one level deeper. Nested readers count their nodes in the
 * outermost reader through _top, so one cap covers the whole read.
 */
#include "engine/layout/LayoutReader.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Director.h"

namespace engine {

LayoutReader* LayoutReader::create(NodeLoaderLibrary* library)
{
    if (!library) {
        ENGINE_TRACE("LayoutReader needs a node loader library");
        return nullptr;
    }
    auto* reader = new LayoutReader(library);
    reader->autorelease();
    return reader;
}

LayoutReader::LayoutReader(NodeLoaderLibrary* library) : _library(library)
{
    _library->retain();
}

LayoutReader::~LayoutReader()
{
    safeRelease(_manager);
    _library->release();
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner)
{
    return readNodeGraphFromFile(file, owner, Director::getInstance()->getWinSize());
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& file, Ref* owner, const Size& parentSize)
{
    // A plain miss is looked up first so that it costs one log line, ours.
    std::string text;
    FileUtils* files = FileUtils::getInstance();
    if (file.empty() || files->fullPathForFilename(file).empty() ||
        !files->getStringFromFile(file, text, LayoutDocument::kMaxTextBytes)) {
        ENGINE_TRACE("layout file \"%s\" cannot be read", file.c_str());
        return nullptr;
    }
    return readNodeGraphFromString(text, owner, parentSize, file);
}

Node* LayoutReader::readNodeGraphFromString(const std::string& text, Ref* owner, const Size& parentSize,
                                            const std::string& source)
{
    // Only the outermost reader starts a new count; a nested one resetting it would let
    // sub-layouts get round the node cap.
    if (_top == this) _nodesMade = 0;
    LayoutDocument document;
    std::string error;
    if (!LayoutDocument::parse(text, document, error)) {
        ENGINE_TRACE("layout file \"%s\" is not a valid layout: %s", source.c_str(), error.c_str());
        return nullptr;
    }
    return readDocument(document, owner, parentSize, source);
}

Node* LayoutReader::readDocument(const LayoutDocument& document, Ref* owner, const Size& parentSize,
                                 const std::string& source)
{
    Ref* previousOwner = _owner;
    // The owner is set for the length of the build, where readSubLayout picks it up, and then put
    // back.
    _owner = owner;
    LayoutBuilder builder(this, document, source);
    Node* root = builder.build(parentSize);
    _owner = previousOwner;
    // Has to happen before the builder goes out of scope and drops its own hold. A failed read
    // leaves the previous manager in place.
    if (root) assignRetained(_manager, builder.getManager());
    return root;
}

Node* LayoutReader::readSubLayout(const std::string& file, const Size& parentSize)
{
    if (_depth + 1 > kMaxNesting) {
        ENGINE_TRACE("sub-layout \"%s\" nests deeper than %d files", file.c_str(), kMaxNesting);
        return nullptr;
    }
    if (!FileUtils::isSafeRelativePath(file)) {
        ENGINE_TRACE("sub-layout path \"%s\" is not a plain relative path", file.c_str());
        return nullptr;
    }
    auto* nested = new LayoutReader(_library);
    nested->setCCBRootPath(_rootPath);
    nested->_depth = _depth + 1;
    nested->_top = _top;
    // The path is joined to the root path and not to the including file's folder. The returned
    // root is autoreleased, so it outlives the nested reader released next.
    Node* root = nested->readNodeGraphFromFile(_rootPath + file, _owner, parentSize);
    nested->release();
    return root;
}

bool LayoutReader::takeNode()
{
    if (_top->_nodesMade < kMaxNodes) {
        ++_top->_nodesMade;
        return true;
    }
    // The count goes one past the cap on the first refusal, so later refusals in the same read no
    // longer match and the log gets a single line.
    if (_top->_nodesMade++ == kMaxNodes) ENGINE_TRACE("a layout read makes more than %d nodes: refused", kMaxNodes);
    return false;
}

} // namespace engine
