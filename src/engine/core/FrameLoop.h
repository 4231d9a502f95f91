#pragma once

namespace engine {

class Scene;

/// One frame of the program, always in the same order:
/// 1. a requested scene load takes effect; the clock advances; services read input;
/// 2. Start for components that have not started;
/// 3. physics steps and their contact calls;
/// 4. OnMouseDown for a press that began this frame;
/// 5. Update;
/// 6. scheduled calls, then sequences, then Start for components made since step 2, then animators;
/// 7. deferred destroys;
/// 8. drawing.
class FrameLoop {
public:
    /// Decides how many frames a tick of the runner runs and what real step each counts. Without
    /// one a tick is one frame of the runner's measured step; a replay player runs the recorded
    /// steps instead, several per tick to fast-forward or none while paused (the picture is still
    /// drawn), and a recorder keeps the steps it lets through.
    class Pacer {
    public:
        virtual ~Pacer() = default;
        virtual int FramesThisTick() = 0;
        /// The step the next frame counts, given the runner's measured one.
        virtual double Step(double runnerSeconds) = 0;
    };
    /// nullptr for none. The pacer outlives its use or is taken away first.
    static void SetPacer(Pacer* pacer);

    explicit FrameLoop(Scene& scene) : m_scene(scene) {}

    /// Runs one tick that took realSeconds of wall-clock time since the previous one: one frame
    /// unless a pacer says otherwise, then the drawing.
    void RunFrame(double realSeconds);
    Scene& scene() const { return m_scene; }

private:
    /// Steps 1 to 7.
    void Simulate(double runnerSeconds);

    Scene& m_scene;
};

}  // namespace engine
