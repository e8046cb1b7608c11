// Anchors the VELK_DB library; its classes are added folder by folder.
