# The work of bench_stress in Godot 3: N nodes, each moved by its own per-frame script
# ("script") or by its own looping tween ("tween"), stepped at 1/60 s per frame.
# Run: godot3-server --path bench/godot -s stress.gd -- <script|tween> <N>
extends SceneTree

const SETTLING_FRAMES = 60
const MEASURED_FRAMES = 600

var mode = "script"
var count = 1000
var frame = 0
var started_usec = 0

func _init():
	var args = OS.get_cmdline_args()
	var own = Array(args)
	var at = own.find("--")
	if at >= 0 and own.size() > at + 2:
		mode = own[at + 1]
		count = int(own[at + 2])
	var mover = load("res://mover.gd")
	for i in range(count):
		var node = Spatial.new()
		if mode == "script":
			node.set_script(mover)
			get_root().add_child(node)
		else:
			get_root().add_child(node)
			var tween = Tween.new()
			node.add_child(tween)
			tween.repeat = true
			tween.interpolate_property(node, "translation", Vector3.ZERO, Vector3(0, 0, 100), 1000.0,
					Tween.TRANS_QUAD, Tween.EASE_OUT)
			tween.start()

func _idle(_delta):
	frame += 1
	if frame == SETTLING_FRAMES:
		started_usec = OS.get_ticks_usec()
	elif frame == SETTLING_FRAMES + MEASURED_FRAMES:
		var per_frame_ns = (OS.get_ticks_usec() - started_usec) * 1000.0 / MEASURED_FRAMES
		print("godot mode=%s N=%d ns/frame=%.0f ns/object=%.2f" % [mode, count, per_frame_ns, per_frame_ns / count])
		quit()
		return true
	return false
