#pragma once

class BasicDocFrame;

// Starts the program once for the whole test run (LabelApp::OnInit: resources,
// document manager, main frame with its pages) and returns its main frame.
// Later calls return the same frame.
BasicDocFrame& StartProgram();
// Whether StartProgram has run.
bool ProgramStarted();
