#pragma once

// Registration of the embedded resource bundle. Each function puts one group's
// pictures and resource file into the in-memory file system (installing its
// handler if none is there yet) and loads the resource file into the shared XML
// resource loader. Any order works; a group registered again is left as it is.
// The definitions are generated at build time from the resource files.

void InitResourcesXrc();
void InitLabelTemplatesXrc();
void InitGalleriesXrc();
void InitCDGalleriesDataXrc();
void InitDVDCaseGalleriesDataXrc();
void InitGenericGalleriesDataXrc();
void InitPageLayoutXrc();
