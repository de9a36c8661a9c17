#include "Model/KTTag.h"

#include "Reflect/NumberText.h"

KTTag::KTTag(const std::string& text) : m_vipLevel(NumberText::toInt(text)) {}

std::string KTTag::getText() const { return std::to_string(m_vipLevel); }
