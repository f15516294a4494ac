-- The stack of open popups, of which only the top one shows its body.
--
-- A popup NAME is the template "addons/menus/NAME", which extends "addons/ui/Popup", and the addon NAME. That addon has
-- `OnOpen(self, options)` and may have `OnBack(self)`, for the close button and the back key; without it they close it.

local WIDTH = 680
local CLOSING_SECONDS = 0.2
local LEVELS_PER_POPUP = 10

local Popup = {}
_G.Popup = Popup

local stack = {}

-- Popups go down with their scene.
local function top()
    while #stack > 0 and not Tolmen.Check(stack[#stack].sceneObject) do
        table.remove(stack)
    end
    return stack[#stack]
end

local function showBody(popup, shown)
    if popup then
        popup.sceneObject:GO_Find("Body").GO_active = shown
    end
end

local function remove(popup)
    for index, open in ipairs(stack) do
        if open == popup then
            return table.remove(stack, index)
        end
    end
end

local function back(popup)
    local onBack = _G[popup.name].OnBack or Popup.Close
    onBack(popup)
end

-- Replaces a popup of the same name, and returns the new one's `self`.
function Popup.Open(name, options)
    remove(FrameUI[name])
    FrameUI.DestroyFrame(name)
    showBody(top(), false)

    local popup = UI.Open("addons/menus/" .. name, "DIALOG", (#stack + 1) * LEVELS_PER_POPUP)
    popup.name = name
    table.insert(stack, popup)
    UI.FitWidth(popup.sceneObject, WIDTH)

    local closeButton = popup.sceneObject:GO_Find("Body/Head/Close")
    if closeButton then
        UI.OnClick(closeButton, function()
            back(popup)
        end)
    end
    _G[name].OnOpen(popup, options)
    UIPopup.ShowPopup(popup.sceneObject)
    return popup
end

function Popup.SetTitle(popup, text)
    UI.SetText(popup.sceneObject:GO_Find("Body/Head"), text)
end

-- It takes no more clicks from here on, and is destroyed once it has shrunk away.
function Popup.Close(popup)
    if not remove(popup) then
        return
    end
    showBody(top(), true)
    Sound.Play(Sound.POPUP_CLOSE)
    popup.sceneObject:GO_Find("Blocker").GO_active = true
    UIPopup.PopupState(popup.sceneObject, "Close")
    Timer.After(CLOSING_SECONDS, function()
        if FrameUI[popup.name] == popup then
            FrameUI.DestroyFrame(popup.name)
        end
    end, popup.sceneObject)
end

-- Without a sound or an animation.
function Popup.CloseAll()
    while top() do
        FrameUI.DestroyFrame(table.remove(stack).name)
    end
end

-- Gives the back key to the top popup. False when none is open.
function Popup.Back()
    local popup = top()
    if popup then
        back(popup)
    end
    return popup ~= nil
end
