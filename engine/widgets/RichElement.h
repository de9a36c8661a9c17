#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace engine {

class Node;

// One element of a rich text: a text run, an image, a node of the caller's or a line break, each
// with a tag, a colour and an opacity.
class RichElement : public Ref {
public:
    enum class Type { TEXT, IMAGE, CUSTOM, NEWLINE };

    Type getType() const { return _type; }
    int getTag() const { return _tag; }
    const Color3B& getColor() const { return _color; }
    uint8_t getOpacity() const { return _opacity; }

    // Autoreleased.
    static RichElement* createText(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    static RichElement* createImage(int tag, const Color3B& color, uint8_t opacity, const std::string& file);
    // The node is retained by the element.
    static RichElement* createCustomNode(int tag, const Color3B& color, uint8_t opacity, Node* node);
    static RichElement* createNewLine(int tag, const Color3B& color, uint8_t opacity);
    ~RichElement() override;

    // Text runs.
    const std::string& getText() const { return _text; }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }
    // Drawn with a shadow at that offset.
    void setShadow(float offsetX, float offsetY);
    bool hasShadow() const { return _shadow; }
    float getShadowOffsetX() const { return _shadowX; }
    float getShadowOffsetY() const { return _shadowY; }
    // Images.
    const std::string& getFile() const { return _file; }
    // Custom nodes; not retained for the caller.
    Node* getCustomNode() const { return _node; }

private:
    RichElement(Type type, int tag, const Color3B& color, uint8_t opacity);

    Type _type;
    int _tag;
    Color3B _color;
    uint8_t _opacity;
    std::string _text;
    std::string _fontName;
    float _fontSize = 0.0f;
    bool _shadow = false;
    float _shadowX = 0.0f;
    float _shadowY = 0.0f;
    std::string _file;
    Node* _node = nullptr; // retained
};

} // namespace engine
