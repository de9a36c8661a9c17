/*
 * Splits a formatted text into segments, then each segment into fields read by position.
 */
#include "GameUI/Base/TextSegment.h"

#include "GameUI/Base/MultiColorLabel.h"

#include <cstdlib>

std::vector<TextSegment> TextSegment::parse(const std::string& text)
{
    std::vector<std::string> pieces;
    MultiColorLabel::splitString(text, "||", pieces);
    std::vector<TextSegment> segments;
    for (const std::string& piece : pieces) {
        std::vector<std::string> fields;
        MultiColorLabel::splitString(piece, "|", fields);
        // Padding to six lets short segments be read safely by index: "Hi|255,0,0|24" gives size
        // 24, no font, tapTag 0 and centred false.
        fields.resize(6);
        TextSegment segment;
        segment.text = fields[0];
        segment.colour = fields[1];
        segment.size = std::atoi(fields[2].c_str());
        segment.font = fields[3];
        segment.tapTag = std::atoi(fields[4].c_str());
        segment.centred = std::atoi(fields[5].c_str()) != 0;
        segments.push_back(segment);
    }
    return segments;
}
