// Anchors the VELK_MODEL library; its classes are added folder by folder.
