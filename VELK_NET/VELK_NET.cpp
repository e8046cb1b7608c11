// Anchors the VELK_NET library; its classes are added folder by folder.
