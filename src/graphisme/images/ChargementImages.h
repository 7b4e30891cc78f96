#pragma once
// Loading the program's pictures from its resources (see vcl/graphiques/Ressources.h for their names).
// Main thread only.

#include "graphisme/images/ZvPNGImage.h"

// Colour-blind mode: the pictures registered as having a variant load the resource "Daltonien" + name.
void SetModeDaltonien(bool AActif);
bool EstModeDaltonien();
void EnregistrerImageAvecVarianteDaltonien(const String& ANomRessource);
bool EstImageAvecVarianteDaltonien(const String& ANomRessource);

// Never nil: a picture that cannot be loaded gives a red 20 × 20 image, not enlarged. At the screen's DPI.
std::unique_ptr<TZvPngImage> ChargerPngRessource(const String& ANom);
// EResNotFound or EInvalidGraphic reach the caller.
std::unique_ptr<TJPEGImage> ChargerJpegRessource(const String& ANom);
void ChargerJpegDepuisRessource(const String& ANom, TJPEGImage& AImage);
std::unique_ptr<TBitmap> ChargerBitmapRessource(const String& ANom);
