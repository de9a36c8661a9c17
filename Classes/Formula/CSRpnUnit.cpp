/*
 * Defines the unit's special members where CSOpBase is a complete type, which the owning pointer
 * needs to delete it.
 */
#include "Formula/CSRpnUnit.h"

#include "Formula/CSOpBase.h"

#include <utility>

CSRpnUnit::CSRpnUnit() = default;

CSRpnUnit::CSRpnUnit(CSToken source) : token(std::move(source)) {}

CSRpnUnit::~CSRpnUnit() = default;

CSRpnUnit::CSRpnUnit(const CSRpnUnit& other) : token(other.token), link(other.link), externalLink(other.externalLink) {}

CSRpnUnit& CSRpnUnit::operator=(const CSRpnUnit& other)
{
    // Without this, self-assignment would drop the operator object.
    if (this == &other) return *this;
    token = other.token;
    link = other.link;
    externalLink = other.externalLink;
    // The old operator was made for the previous token's text.
    op.reset();
    return *this;
}

CSRpnUnit::CSRpnUnit(CSRpnUnit&& other) noexcept = default;

CSRpnUnit& CSRpnUnit::operator=(CSRpnUnit&& other) noexcept = default;
