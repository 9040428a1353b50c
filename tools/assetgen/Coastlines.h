// The world's coastlines, simplified, for the menu backdrop's map.
#pragma once

#include <QPointF>

#include <vector>

namespace assetgen {

// A closed ring of points: longitude, latitude in degrees.
using LonLat = std::vector<QPointF>;

// Coastlines simplified to a few dozen points each.
const std::vector<LonLat>& landMasses();
// Inland seas cut out of Eurasia.
const std::vector<LonLat>& inlandSeas();

} // namespace assetgen
