-- The overlay of a tutorial. The host works its shade, its window and its pointers; this shows the texts and passes
-- the taps on. It takes every tap, so the board and the buttons rest until the dialogue closes.

local function setSpeaking(self, speaking)
    self.u_beak.GO_active = speaking
    -- Where a finger shows, that is the invitation to tap.
    self.u_next.GO_active = not speaking and not self.sceneObject:GO_Find("finger").GO_active
end

local function say(self, title, sentence)
    self.u_title.text = Texts.Get(title)
    self.u_text.text = Texts.Get(sentence)
    self.u_text:SetTypingEffect(true)
    setSpeaking(self, true)
    Timer.When(function()
        return not self.u_text:GetIsTypingEffect()
    end, function()
        setSpeaking(self, false)
    end, self.sceneObject)
end

-- A tap on a sentence that is still being typed only completes it.
local function tap(self)
    if self.u_text:GetIsTypingEffect() then
        self.u_text:SetTypingEffect(false)
    elseif not Flow.IsLeaving() then
        Storyteller.ClickToSentence()
    end
end

function OnEvent(self, name, ...)
    if name == "DIALOGUE_NEXT_SENTENCE" then
        say(self, ...)
    else
        FrameUI.DestroyFrame("TutorialOverlay")
    end
end

-- The first sentence is sent during the load, so that comes last.
function Run(self, dialogue)
    self.u_shade:GO_SetScript("OnClick", function()
        tap(self)
    end)
    self.Component:RegisterEvent("DIALOGUE_NEXT_SENTENCE")
    self.Component:RegisterEvent("SCENE_DIALOGUE_CLOSE")
    Storyteller.ClickToLinkTutorial(self.sceneObject)
    Storyteller.LoadDialogue(dialogue)
end
