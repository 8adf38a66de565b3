// placeholder translation unit replaced by the scene builder
namespace game { void GameSceneAnchor() {} }
