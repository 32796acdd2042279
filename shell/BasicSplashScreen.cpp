/*
 * Builds the splash frame with an empty title; the destructor stops its timer before the frame
 * goes away.
 */
#include "shell/BasicSplashScreen.h"

BasicSplashScreen::BasicSplashScreen(const wxBitmap&, long, int, wxWindow* parent, wxWindowID id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, wxEmptyString, pos, size, style, "frame") {}

BasicSplashScreen::~BasicSplashScreen() { timer.Stop(); }
