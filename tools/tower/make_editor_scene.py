#!/usr/bin/env python3
"""Writes the tower editor's scene, tools/editor/Data/Scenes/TowerEditor.json.

The board has 72 slots in 12 columns of 6 (slot s in column (s-1)//6, row (s-1)%6, from the
top), odd columns half a slot lower. Run it again after changing the layout here.
"""
import json
import os

SLOT = 76      # slot size in pixels
PITCH = 84     # distance between slot centres
# Rich-text colour tags tint the text's own colour, so texts that carry them are white.
WHITE = (1, 1, 1, 1)


def rect(size, pos=(0, 0), anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
        "sizeDelta": list(size), "anchoredPosition": list(pos)}}


def stretch():
    return rect((0, 0), anchor_min=(0, 0), anchor_max=(1, 1))


def image(colour):
    return {"type": "Image", "fields": {"color": list(colour)}}


def text(value, size, colour=(0, 0, 0, 1), raycast=False):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": list(colour),
                                       "alignment": 4, "raycastTarget": raycast}}


def button(name, size, pos, colour, label, label_size=24):
    return {"name": name, "components": [rect(size, pos), image(colour), {"type": "Button"}],
            "children": [{"name": "Text", "components": [stretch(), text(label, label_size)]}]}


def slot(s):
    column, row = (s - 1) // 6, (s - 1) % 6
    x = -PITCH * 5.5 + column * PITCH
    y = PITCH * 2.5 - row * PITCH - (PITCH / 2 if column % 2 else 0)
    return {"name": "goStage%d" % s, "components": [rect((SLOT, SLOT), (x, y)), image((0.5, 0.5, 0.5, 1))],
            "children": [
                {"name": "txtStageId", "active": False, "components": [stretch(), text("", 22)]},
                {"name": "btnStage", "components": [stretch(), image((1, 1, 1, 0)), {"type": "Button"}]},
            ]}


def scene():
    board = {"name": "tower_stages", "components": [rect((12 * PITCH, 6 * PITCH + PITCH / 2), (0, -40))],
             "children": [slot(s) for s in range(1, 73)]}
    chapters = {"name": "goChapterList", "id": 20, "components": [
        rect((320, 56), (24, -24), (0, 1), (0, 1), (0, 1)), image((1, 1, 1, 1)),
        {"type": "Dropdown", "fields": {"captionText": {"path": "Canvas/TowerEditor/goChapterList/Label"},
                                        "itemHeight": 44}}],
        "children": [{"name": "Label", "components": [stretch(), text("", 24, WHITE)]}]}
    buttons = {"name": "goButtons", "components": [rect((200, 56), (-24, -24), (1, 1), (1, 1), (1, 1))],
               "children": [button("btnSave", (200, 56), (0, 0), (0.55, 0.8, 0.55, 1), "保存")]}
    dialogue = {"name": "goDialogue", "id": 30, "components": [rect((640, 300)), image((0.24, 0.27, 0.34, 1))],
                "children": [
                    {"name": "txtContent", "components": [rect((600, 180), (0, 40)), text("", 26, WHITE)]},
                    button("btnClose", (48, 48), (290, 124), (0.85, 0.45, 0.45, 1), "X"),
                    button("btnOK", (180, 56), (0, -100), (0.55, 0.7, 0.9, 1), "确定"),
                ]}
    editor = {"name": "TowerEditor", "components": [
        stretch(), image((0.16, 0.18, 0.22, 1)),
        {"type": "Tower.TowerEditor", "fields": {"goDialogue": {"ref": 30}}}],
        "children": [board, buttons, chapters, dialogue]}
    return {"objects": [
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
         "children": [editor]},
    ]}


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "editor", "Data", "Scenes", "TowerEditor.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(scene(), f, ensure_ascii=False, indent=1)
        f.write("\n")
