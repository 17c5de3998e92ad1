#pragma once
// In full screen the 4:3 play area leaves space on a wider or taller desktop; four
// images fill it instead of black bars. They lie outside the 1024 x 768 game area
// and are drawn after the scene (or the intro), so they also cover whatever a scene
// drew beyond its edges.

// Makes the four images from the "splash" pack into borderImages, placed around
// the play area: top, right, bottom, left.
void createBorderImages();
// Frees them (their textures stay with the render device).
void releaseBorderImages();
// Draws them in the order top, right, bottom, left when the surface has bars
// (nothing before they exist, nothing in a window or on a 4:3 screen, where they
// would not be seen; so they are not even decoded there).
void drawBorderImages();
