#pragma once

// Qt keeps the pixmaps an icon was drawn at in its pixmap cache under that icon's own key,
// and the style makes a new icon for every message box and dialog button that asks for
// one; the cache then grows with each box (about 2 kB) until it reaches its 10 MB limit.
// A board that reports a failing weather service every few minutes for months would fill
// it. Sharing one icon per kind lets every box draw from the pixmaps of the first.
namespace SharedIcons {

// Wraps the application's style so that it hands out one icon per standard kind. Call once,
// after the QApplication is made and before any window is shown.
void Install();

} // namespace SharedIcons
