// The upper folder registers its kind.
void RegisterHighKinds(Engine& e) { e.registerKind<HighO>("HighO"); }
