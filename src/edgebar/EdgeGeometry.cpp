#include "edgebar/EdgeGeometry.h"

#include "framework/Constants.h"

#include <algorithm>
#include <array>
#include <cstdlib>

TAlign efHitEdge(int x, int y, int width, int height)
{
    const std::array<std::pair<int, TAlign>, 4> edges{{
        {std::abs(x), alLeft},
        {std::abs(width - x), alRight},
        {std::abs(y), alTop},
        {std::abs(height - y), alBottom},
    }};
    int best = 5000;
    TAlign result = alNone;
    for (const auto& [distance, edge] : edges) {
        if (distance < best) {
            best = distance;
            result = edge;
        }
    }
    return best > kEdgeHitDistance ? alNone : result;
}

namespace {

struct RoleRow {
    TAlign docked;
    TAlign hit;
    EdgeRole role;
};

// Inner edge: resize by that edge. Side edges (across the bar): re-dock. The docked edge itself: nothing.
constexpr std::array<RoleRow, 12> kRoles{{
    {alTop, alBottom, {edmBottom, crSizeNS}},
    {alBottom, alTop, {edmTop, crSizeNS}},
    {alLeft, alRight, {edmRight, crSizeWE}},
    {alRight, alLeft, {edmLeft, crSizeWE}},
    {alTop, alLeft, {edmMove, crDrag}},
    {alTop, alRight, {edmMove, crDrag}},
    {alBottom, alLeft, {edmMove, crDrag}},
    {alBottom, alRight, {edmMove, crDrag}},
    {alLeft, alTop, {edmMove, crDrag}},
    {alLeft, alBottom, {edmMove, crDrag}},
    {alRight, alTop, {edmMove, crDrag}},
    {alRight, alBottom, {edmMove, crDrag}},
}};

} // namespace

EdgeRole edgeRole(TAlign docked, TAlign hit)
{
    const auto* row =
        std::find_if(kRoles.begin(), kRoles.end(), [&](const RoleRow& r) { return r.docked == docked && r.hit == hit; });
    return row == kRoles.end() ? EdgeRole{} : row->role;
}

Rect resizeBand(TEdgeDragMode mode, Rect start, int dx, int dy, int minThickness, int maxThickness)
{
    const int lo = std::min(minThickness, maxThickness);
    auto clampSize = [&](int size) { return std::clamp(size, lo, maxThickness); };
    Rect r = start;
    switch (mode) {
    case edmLeft:
        r.Left = r.Right - clampSize(start.width() - dx);
        break;
    case edmRight:
        r.Right = r.Left + clampSize(start.width() + dx);
        break;
    case edmTop:
        r.Top = r.Bottom - clampSize(start.height() - dy);
        break;
    case edmBottom:
        r.Bottom = r.Top + clampSize(start.height() + dy);
        break;
    default:
        break;
    }
    return r;
}

Rect redockBand(TAlign newEdge, int openSize, QSize screen, Rect start)
{
    const int w = screen.width();
    const int h = screen.height();
    switch (newEdge) {
    case alLeft:
        return Rect{0, 0, openSize, h};
    case alRight:
        return Rect{w - openSize, 0, w, h};
    case alTop:
        return Rect{0, 0, w, openSize};
    case alBottom:
        return Rect{0, h - openSize, w, h};
    default:
        return start;
    }
}
