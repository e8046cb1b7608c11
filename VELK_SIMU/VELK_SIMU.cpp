// Anchors the VELK_SIMU library; its classes are added folder by folder.
