// Placeholder until the bitmap helpers land.
