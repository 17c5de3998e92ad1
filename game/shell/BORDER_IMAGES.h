#pragma once
// In full screen the 4:3 play area leaves space on a wider or taller desktop; four
// images fill it instead of black bars. They lie outside the 1024 x 768 game area
// and are drawn after the scene (or the intro), so they also cover whatever a scene
// drew beyond its edges.

// Makes the four images from the "splash" pack into borderImages, placed around
// the play area: top, right, bottom, left.
void createBorderImages();
// Draws them in the order top, right, bottom, left (nothing before they exist).
void drawBorderImages();
