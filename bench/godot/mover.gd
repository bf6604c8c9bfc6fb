# Moves its node forward along its own axes by one unit a second, as bench_stress's Mover does.
extends Spatial

func _process(delta):
	translate(Vector3(0.0, 0.0, delta))
