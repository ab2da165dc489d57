#pragma once
// The object kinds of the options board, the shop, the switches, the
// advertising controller and the end room.
namespace eng { class Engine; }

void RegisterEndKinds(eng::Engine& e);
void RegisterAdKinds(eng::Engine& e);
void RegisterOptionKinds(eng::Engine& e);
void RegisterShopKinds(eng::Engine& e);
void RegisterSwitchKinds(eng::Engine& e);
void RegisterHelpKinds(eng::Engine& e);
void RegisterTutorialPromptKinds(eng::Engine& e);
