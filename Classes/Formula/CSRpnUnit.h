#pragma once

#include "Formula/CSToken.h"

#include <memory>
#include <vector>

class CSOpBase;

// One element of a compiled formula. A VAR unit reads and writes the number at `link` (not
// owned; null when unlinked); `externalLink` tells that the caller set the link. The operator
// object is owned by the unit and found by the token's text on first use. Copies take the
// token and the link but not the operator object; moves take all.
class CSRpnUnit {
public:
    CSRpnUnit();
    explicit CSRpnUnit(CSToken token);
    ~CSRpnUnit();
    CSRpnUnit(const CSRpnUnit& other);
    CSRpnUnit& operator=(const CSRpnUnit& other);
    CSRpnUnit(CSRpnUnit&& other) noexcept;
    CSRpnUnit& operator=(CSRpnUnit&& other) noexcept;

    CSToken token;
    double* link = nullptr;
    bool externalLink = false;
    std::unique_ptr<CSOpBase> op;
};

using CSRpnUnits = std::vector<CSRpnUnit>;
