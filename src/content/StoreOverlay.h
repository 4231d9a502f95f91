#pragma once

namespace engine {
class Scene;
}

/// The long-lived store and advert managers, and the overlay above every popup where the
/// platform stand-ins show themselves: the sandbox store's purchase dialog and the house
/// rewarded-video card. Installs both into the platform services. Needs the data root.
void InstallMonetization(engine::Scene& scene);
