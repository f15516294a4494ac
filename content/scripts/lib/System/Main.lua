-- Called before the host has registered anything. The game starts later, in the addon "appload".
function _G.Main() end
