#pragma once
// Timings and sizes of the bar, in one place.

constexpr int kDefaultTimerIntervalMs = 1000; // the auto-close tick
constexpr int kClosedThickness = 3;           // the strip left when the bar is closed
constexpr int kEdgeHitDistance = 10;          // how near an edge a point counts as on it
constexpr int kStoredOpenThickness = 95;      // the bar's thickness at every start
constexpr int kStoredWidth = 792;             // stored client width; docking replaces it
constexpr int kStoredLeft = 592;              // stored place; docking replaces it
constexpr int kStoredTop = 111;
constexpr int kMinOpenThickness = 20; // title line plus frame: the bar stays touchable
inline constexpr char kApplicationTitle[] = "Ledgewin";
